/*
 * Drives the popup from two sides: the stack's count event sets its scale, and the frame update
 * copies the anchor's world position to it. Both go through LinkedPopup, which borrows a popup
 * from the pool when none is held, so either may be the first to fetch one. Disabling the
 * component gives the popup up again.
 */
#include "game/stack/CarMaxPopupController.h"

#include "engine/core/GameObject.h"
#include "game/framework/pooling/PoolController.h"
#include "game/stack/MaxPopup.h"
#include "game/stack/StackController.h"

void CarMaxPopupController::OnCreate() { stackController = GetComponent<StackController>(); }

void CarMaxPopupController::OnStart() {
  if (StackController* stack = stackController.get()) {
    stack->OnStackItemCountChanged.Subscribe(this, &CarMaxPopupController::OnStackItemCountChanged);
  }
}

void CarMaxPopupController::OnStackItemCountChanged(int32_t current, int32_t max) { ToggleVisibility(current >= max); }

// While the pool has nothing to give, nothing is stored, so the next call asks again.
MaxPopup* CarMaxPopupController::LinkedPopup() {
  if (!linkedPopup) {
    GameObject* pooled = PoolController::Instance().GetPooledElement(PoolController::PooledObjectType::MaxPopup);
    if (!pooled) return nullptr;
    MaxPopup* popup = pooled->GetComponent<MaxPopup>();
    // An object of the pool that is no popup goes straight back.
    if (!popup) {
      pooled->SetActive(false);
      return nullptr;
    }
    // Hidden until the stack says it is full.
    popup->transform().SetLocalScale(Vector3::zero);
    linkedPopup = popup;
  }
  return linkedPopup.get();
}

void CarMaxPopupController::ToggleVisibility(bool value) {
  if (MaxPopup* popup = LinkedPopup()) popup->transform().SetLocalScale(value ? Vector3::one : Vector3::zero);
}

Vector3 CarMaxPopupController::InitialPosition() {
  // Captured before the anchor is first shifted, so repeated height changes are all measured from
  // the same origin and do not add up.
  if (initialPosition == kUncapturedPosition && target) initialPosition = target->localPosition();
  return initialPosition;
}

void CarMaxPopupController::HandleMaxPopupPosition(int32_t newLevelPositionValue) {
  if (!target) return;
  const Vector3 origin = InitialPosition();
  // With defaultCapacity 3, a value of 5 shifts the anchor by two offsets and a value of 3 puts it
  // back at the origin.
  target->SetLocalPosition(origin + offsetPerLevel * static_cast<float>(newLevelPositionValue - defaultCapacity));
}

void CarMaxPopupController::OnUpdate() {
  if (!target) return;
  if (MaxPopup* popup = LinkedPopup()) popup->SetPosition(target->position());
}

void CarMaxPopupController::OnDisable() {
  MaxPopup* popup = linkedPopup.get();
  if (!popup) return;
  // Deactivating hands the popup back to the pool, so it is no longer this car's.
  popup->gameObject().SetActive(false);
  linkedPopup.reset();
}
