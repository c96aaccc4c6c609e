/*
 * Switches the marker from the stack's count announcements, subscribed at creation; the equality
 * test means 8 of 8 shows it and 9 of 8 hides it.
 */
#include "game/stack/StackMaxPopupController.h"

#include "game/stack/StackController.h"

void StackMaxPopupController::OnCreate() {
  stackController = GetComponent<StackController>();
  if (StackController* stack = stackController.get()) {
    stack->OnStackItemCountChanged.Subscribe(this, &StackMaxPopupController::OnStackItemCountChanged);
  }
}

void StackMaxPopupController::OnStackItemCountChanged(int32_t currentCount, int32_t maxCount) {
  if (GameObject* popup = maxCapacityPopup.get()) popup->SetActive(currentCount == maxCount);
}
