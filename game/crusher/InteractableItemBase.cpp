/*
 * Runs the timed work on an item as one routine whose handle is kept for stopping it. The routine
 * waits out a cooldown, then repeats TryInteract, which the concrete item supplies. Success does
 * not end the loop; a stop from outside does.
 */
#include "game/crusher/InteractableItemBase.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/framework/Yield_Utilities.h"
#include "game/stack/StackItemGenerator.h"
#include "game/stack/StackItemType.h"

using Ovek_Framework::Yield_Utilities;

void InteractableItemBase::StartInteractionCoroutine(float interval, int32_t interactionLevel) {
  if (HasRunningInteraction()) return;
  StartInteractionCoroutine_Internal(interval, interactionLevel);
}

void InteractableItemBase::StopInteractionCoroutine() {
  if (!HasRunningInteraction()) return;
  StopInteractionCoroutine_Internal();
}

void InteractableItemBase::StartInteractionCoroutine_Internal(float interval,
                                                              int32_t interactionLevel) {
  // Has no guard of its own: callers check HasRunningInteraction first, or the handle of a running
  // routine would be overwritten.
  interactionCoroutine = StartRoutine(InteractionRoutine(interval, interactionLevel));
}

void InteractableItemBase::StopInteractionCoroutine_Internal() {
  StopRoutine(interactionCoroutine);
  interactionCoroutine = {};
  // Uses the item's own interval, not the routine's: stopped at 10 s with 0.75, the next attempt
  // waits until 10.75 s.
  nextInteractionTime = Time::time() + interactionInterval;
}

void InteractableItemBase::TryDisableSelf() { OnItemDisabled.Raise(); }

void InteractableItemBase::GeneratePickupItem() {
  StackItemGenerator::Instance().GeneratePickupStackItem(StackItemType::Gem, transform().position());
}

Routine InteractableItemBase::InteractionRoutine(float interval, int32_t interactionLevel) {
  while (Time::time() < nextInteractionTime) co_await Yield_Utilities::EndOfFrame();
  for (;;) {
    if (TryInteract(interactionLevel)) {
      // Disabling comes first, so tick listeners find the item already out of play.
      TryDisableSelf();
      OnSuccessfulInteractionTick.Raise();
    }
    co_await Yield_Utilities::Get(interval);
  }
}
