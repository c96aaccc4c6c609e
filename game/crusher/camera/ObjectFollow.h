#pragma once
// ObjectFollow: follows the transform in its `target` field (the camera follows the active car,
// the direction arrow rides with it).

#include "engine/core/Ref.h"
#include "game/crusher/camera/AbstractObjectFollow.h"

namespace Ovek_Framework {

class ObjectFollow : public AbstractObjectFollow {
 public:
  // ---- scene setting ----
  Ref<Transform> target;

  Transform* Target() const override { return target.get(); }
  void SetTarget(Transform* value) { target = value; }
  void SetOffset(const Vector3& value) { offset = value; }
  const Vector3& Offset() const { return offset; }
};

}  // namespace Ovek_Framework
