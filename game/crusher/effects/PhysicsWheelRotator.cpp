/*
 * Turns the wheels from inside the speed notification and has no update of its own: no report
 * means no turn, and a negative speed turns them backwards.
 */
#include "game/crusher/effects/PhysicsWheelRotator.h"

#include "game/crusher/CrusherMovementController.h"

void PhysicsWheelRotator::OnCreate() {
  movementController = GetComponentInParent<CrusherMovementController>();
  if (CrusherMovementController* vehicle = movementController.get()) {
    vehicle->OnMovementSpeedChanged.Subscribe(this, &PhysicsWheelRotator::OnMovementSpeedChanged);
  }
}

void PhysicsWheelRotator::OnMovementSpeedChanged(float speed) {
  for (const Ref<Transform>& wheel : wheels) {
    if (Transform* t = wheel.get()) t->Rotate(rotationValue * speed, Space::Self);
  }
}
