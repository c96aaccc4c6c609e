#pragma once
// One enter or exit of a contact pair, as found after a step and before its callbacks run.

#include <array>
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collision.h"

class Collider;

struct ContactEvent {
  struct Point {
    Vector3 position;
    Vector3 normal;  // toward side a
    float separation = 0;
  };

  bool enter = true;
  bool trigger = false;
  Ref<Collider> a;
  Ref<Collider> b;
  uint32_t registrationA = 0;
  uint32_t registrationB = 0;
  Vector3 velocityA;
  Vector3 velocityB;
  std::array<Point, Collision::kMaxContacts> points{};
  int pointCount = 0;
};
