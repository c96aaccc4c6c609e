#pragma once
// PhysicsWheelRotator: turns the wheels with the vehicle's speed. On every speed report s of the
// CrusherMovementController among its parents (one per frame) each wheel turns by rotationValue x s
// Euler degrees in its local space.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

class CrusherMovementController;

class PhysicsWheelRotator : public Behaviour {
 public:
  // ---- scene settings ----
  std::vector<Ref<Transform>> wheels;
  Vector3 rotationValue;

 protected:
  void OnCreate() override;

 private:
  void OnMovementSpeedChanged(float speed);

  Ref<CrusherMovementController> movementController;
};
