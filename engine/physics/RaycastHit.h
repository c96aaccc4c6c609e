#pragma once
// One ray cast hit. The collider pointer is valid until the end of the frame at most; keep a
// Ref<Collider> to hold on to it longer.

#include "engine/math/Vector3.h"

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
  Vector3 point;
  Vector3 normal;  // unit surface normal at the hit, facing the ray
  float distance = 0;
  Collider* collider = nullptr;

  // The rigidbody the hit collider belongs to, or null.
  Rigidbody* rigidbody() const;
  // The rigidbody's transform, else the collider's; null without a hit.
  Transform* transform() const;
};
