#pragma once
// AbstractObjectFollow: keeps an object at a target plus an offset, closing the fraction
// followSpeed x step length of the remaining distance on every physics step (never overshooting),
// and, with followRotation, copying the target's rotation exactly. Subclasses say what the target is.

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace Ovek_Framework {

class AbstractObjectFollow : public Behaviour {
 public:
  // ---- scene settings ----
  float followSpeed = 5.0f;
  bool followRotation = true;

  // The transform followed now, or none.
  virtual Transform* Target() const = 0;

 protected:
  void OnFixedUpdate() override { Follow(); }
  // One physics step of following; nothing without a target.
  virtual void Follow();

  // ---- scene setting ----
  Vector3 offset;
};

}  // namespace Ovek_Framework
