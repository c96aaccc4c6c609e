/*
 * Offers touched items to the stack found among the parents at creation.
 */
#include "game/stack/PickupItemDetector.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/stack/StackController.h"
#include "game/stack/StackItem.h"

void PickupItemDetector::OnCreate() { linkedStack = GetComponentInParent<StackController>(true); }

void PickupItemDetector::OnTriggerEnter(Collider& other) {
  StackItem* item = other.gameObject().GetComponent<StackItem>();
  StackController* stack = linkedStack.get();
  if (!item || !stack) return;
  // ProcessPickup runs only after the stack has accepted the item, so a refused one is left as it
  // was.
  if (stack->TryRegisterStackedItem(item, useItemPickupJump, false)) item->ProcessPickup(false, false);
}
