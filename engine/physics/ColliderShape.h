#pragma once
// ColliderShape: a collider's geometry in world units (scale applied), centred on the collider's
// world centre and oriented by its transform's rotation.

#include "engine/math/Vector3.h"

struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule };

  Kind kind = Kind::Box;
  Vector3 halfExtents;  // box
  float radius = 0;     // sphere, capsule
  float height = 0;     // capsule: whole length, caps included (at least 2 * radius)
  int axis = 1;         // capsule: 0 = X, 1 = Y, 2 = Z

  // Half size of the shape along its local X, Y and Z.
  Vector3 LocalExtents() const;
  float Volume() const;
};
