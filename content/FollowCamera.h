#pragma once
// FollowCamera: keeps its object at a fixed offset from a target and looks at a point just ahead
// of it, easing toward the target's position (portrait framing from behind and above).

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

class FollowCamera : public Behaviour {
 public:
  Ref<Transform> target;
  Vector3 offset{0.0f, 11.0f, -7.0f};
  Vector3 lookAhead{0.0f, 0.0f, 1.5f};
  float followRate = 6.0f;  // per second; 0 snaps

  // Puts the camera at once where it follows the target to.
  void Snap();

 protected:
  void OnStart() override { Snap(); }
  void OnLateUpdate() override;

 private:
  void Place(const Vector3& focus);
  Vector3 focus_;
};
