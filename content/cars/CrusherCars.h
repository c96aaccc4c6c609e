#pragma once
// The player's three crusher car models, smallest first, and the set of all three with the
// controller that shows one of them.
//
// Each car carries its own movement controller, grinding area (front, with saws and the rotating
// crusher element the range stat picks), pickup detector, gem stack with its full-stack popup and
// canvas, stack restore and feedback effects (blade tint, body shake, idle vibration, wheels with
// skid marks or scrolling tracks). The largest car also has two swinging arms with a saw and a
// grinding area each. Each car has kRotationElements alternative crusher elements: the range
// table's `data` picks one by index (0 .. kRotationElements - 1).

#include <cstdint>

#include "engine/core/Prefab.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class Transform;

namespace cars {

enum class CrusherCarModel : int32_t { Small = 0, Medium = 1, Large = 2 };
inline constexpr int kCarModelCount = 3;
inline constexpr int kRotationElements = 3;

struct CrusherCarSettings {
  float maxMovementSpeed = 3.5f;
  float movementSpeedDelta = 0.04f;  // per frame
  float turnSpeed = 5.0f;
  float brakeFactor = 2.0f;
  float grindInterval = 0.25f;  // seconds between two attempts on a block
  int32_t stackHeight = 3;      // layers until the capacity stat says otherwise
};

// One car model. `gem` and `goldItem` are the templates its stack restore copies after a restart.
Prefab CrusherCar(CrusherCarModel model, const CrusherCarSettings& settings, const Prefab& gem,
                  const Prefab& goldItem);

}  // namespace cars
