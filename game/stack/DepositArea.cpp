/*
 * Turns trigger contacts into unloading routines, one started per Interact call and recorded under
 * the stack's instance id. Entering starts the routine before Triggered reports true; leaving
 * stops it before Triggered reports false. The routine pulls items from the stack and passes them
 * to the thresher at the thresher's own pace.
 */
#include "game/stack/DepositArea.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/framework/Yield_Utilities.h"
#include "game/framework/events/EventController.h"
#include "game/framework/events/EventPayloads.h"
#include "game/stack/StackItem.h"
#include "game/stack/ThresherController.h"

using Ovek_Framework::Yield_Utilities;
using Ovek_Framework::Events::EventController;
using Ovek_Framework::Events::ObservedEventType;

void DepositArea::OnTriggerEnter(Collider& other) {
  StackController* stack = other.gameObject().GetComponent<StackController>();
  if (!stack) return;
  Interact(stack);
  Triggered.Invoke(true);
}

void DepositArea::OnTriggerExit(Collider& other) {
  StackController* stack = other.gameObject().GetComponent<StackController>();
  if (!stack) return;
  StopInteraction(stack);
  Triggered.Invoke(false);
}

void DepositArea::Interact(StackController* interactionTarget) {
  if (!interactionTarget) return;
  if (interactionTarget->IsPlayer()) {
    // Raised before the routine starts, so IsFull describes the stack as it arrived, not after its
    // first item has gone.
    EventController::TriggerEvent(ObservedEventType::DepositAreaInteracted,
                                  DepositAreaInteractedData(interactionTarget->IsFull()));
  }
  const uint64_t id = interactionTarget->instanceId();
  RoutineHandle routine = StartRoutine(RecycleStackItemRoutine(interactionTarget));
  depositorsData.push_back(DepositorData{id, routine});
}

void DepositArea::StopInteraction(StackController* interactionTarget) {
  if (interactionTarget) {
    const uint64_t id = interactionTarget->instanceId();
    // Records are matched by id. A routine that ended by itself still has its record, which is
    // removed here when the stack leaves.
    auto record = std::find_if(depositorsData.begin(), depositorsData.end(),
                               [id](const DepositorData& data) { return data.depositorID == id; });
    if (record != depositorsData.end()) {
      StopRoutine(record->routine);
      depositorsData.erase(record);
    }
  }
  InteractableAreaBase::StopInteraction(interactionTarget);
}

// Both references are resolved again on each pass because the stack or the thresher may be
// destroyed during the wait.
Routine DepositArea::RecycleStackItemRoutine(Ref<StackController> interactionTarget) {
  for (;;) {
    StackController* stack = interactionTarget.get();
    ThresherController* thresher = thresherController.get();
    if (!stack || !thresher) co_return;
    StackItem* item = nullptr;
    bool isPlayer = false;
    // A refusal ends the routine instead of waiting: the stack is empty or the item under its
    // cursor is of another kind. The cursor has moved on by then, so the next Interact tries the
    // next item.
    if (!stack->TryRetrieveStackedItem(item, isPlayer, thresher)) co_return;
    thresher->AcceptItem(item, isPlayer, 1.0f, 1.0f);
    co_await Yield_Utilities::Get(thresher->TransitionDuration());
  }
}
