/*
 * Shows, hides and lifts the canvas in response to the stack's count changes. The subscription is
 * made at creation, and only if a StackController is found.
 */
#include "game/crusher/cars/CarCanvasController.h"

#include "engine/core/Transform.h"
#include "game/stack/StackController.h"

void CarCanvasController::OnCreate() {
  linkedStack = GetComponentInParent<StackController>(true);
  initialPosition = transform().localPosition();
  if (StackController* stack = linkedStack.get()) {
    stack->OnStackItemCountChanged.Subscribe(this, &CarCanvasController::OnStackItemCountChanged);
  }
}

void CarCanvasController::OnStackItemCountChanged(int32_t current, int32_t max) {
  Transform& t = transform();
  t.SetLocalScale(current < max ? Vector3::zero : Vector3::one);
  const StackController* stack = linkedStack.get();
  if (!stack) return;
  // With defaultCapacity 5, a height of 8 lifts the canvas by three offsets and a height of 4
  // lowers it by one. The 64-bit subtraction cannot overflow.
  t.SetLocalPosition(initialPosition + offsetPerExtraLevel * static_cast<float>(int64_t{stack->StackHeight()} - defaultCapacity));
}
