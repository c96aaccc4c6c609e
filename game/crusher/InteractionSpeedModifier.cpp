/*
 * Listens to the grinding area on the same object and passes each search report to the car as a
 * speed factor.
 */
#include "game/crusher/InteractionSpeedModifier.h"

void InteractionSpeedModifier::OnEnable() {
  linkedItemInteractionArea = GetComponent<ItemInteractionArea>();
  if (ItemInteractionArea* area = linkedItemInteractionArea.get()) {
    area->OnInteractablesSearchCompleted.Subscribe(this,
                                                   &InteractionSpeedModifier::ModifyMaxMovemetSpeed);
  }
}

void InteractionSpeedModifier::OnDisable() {
  // Uses the reference stored on enabling, so the handler leaves the same area it joined; an area
  // gone since then is skipped.
  if (ItemInteractionArea* area = linkedItemInteractionArea.get()) {
    area->OnInteractablesSearchCompleted.Unsubscribe(
        this, &InteractionSpeedModifier::ModifyMaxMovemetSpeed);
  }
}

void InteractionSpeedModifier::ModifyMaxMovemetSpeed(bool isModified, bool isLevelSmall,
                                                     float /*speedModify*/) {
  float factor = 1.0f;
  // The level flag counts only while grinding; a report of false gives 1 even if the flag is still
  // set from the last block.
  if (isModified) factor = isLevelSmall ? FactorIsSmallLevel : FactorIsModified;
  if (CrusherMovementController* car = crusherMovementController.get()) {
    car->ModifyMaxMovementSpeed(factor);
  }
}
