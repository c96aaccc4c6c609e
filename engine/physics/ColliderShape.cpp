/*
 * Computes the local half size and the volume of a box, sphere or capsule.
 */
#include "engine/physics/ColliderShape.h"

Vector3 ColliderShape::LocalExtents() const {
  switch (kind) {
    case Kind::Box:
      return halfExtents;
    case Kind::Sphere:
      return {radius, radius, radius};
    case Kind::Capsule: {
      Vector3 e(radius, radius, radius);
      // The height includes the caps, so half of it reaches the tip.
      e[axis] = height * 0.5f;
      return e;
    }
  }
  return {};
}

float ColliderShape::Volume() const {
  constexpr float kBall = 4.0f / 3.0f * Mathf::PI;
  switch (kind) {
    case Kind::Box:
      return 8.0f * halfExtents.x * halfExtents.y * halfExtents.z;
    case Kind::Sphere:
      return kBall * radius * radius * radius;
    case Kind::Capsule: {
      // The two caps form one ball; radius 1 and height 4 leave a cylinder 2 long.
      const float cylinder = height - 2.0f * radius;
      return kBall * radius * radius * radius + Mathf::PI * radius * radius * cylinder;
    }
  }
  return 0;
}
