/*
 * Keeps a list of the blocks inside the grinding volume and drives their interaction routines. A
 * trigger contact lists a block and starts work on it; leaving the volume or the block's
 * OnItemDisabled stops the work and removes the entry. Both paths meet in RemoveBlockScanPull, and
 * each start or stop is reported to listeners such as the speed modifier. Callbacks can re-enter
 * these methods, so the list may change during a call.
 */
#include "game/crusher/ItemInteractionArea.h"

#include <algorithm>
#include <any>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/services/Haptics.h"
#include "game/crusher/VibrationController.h"
#include "game/framework/Yield_Utilities.h"
#include "game/framework/events/EventController.h"

using Ovek_Framework::Yield_Utilities;
using Ovek_Framework::Events::EventController;
using Ovek_Framework::Events::ObservedEventType;

namespace {
constexpr float kSearchSpeedModify = 1.0f;
constexpr float kVibrationPeriod = 1.0f;

void RaiseInsufficientLevel(bool value) {
  EventController::TriggerEvent(ObservedEventType::InsufficientLevelInteractionCommenced,
                                std::any(value));
}
}  // namespace

void ItemInteractionArea::ReportSearch(bool interacting) {
  OnInteractablesSearchCompleted.Raise(interacting, _isLevelSmall, kSearchSpeedModify);
}

void ItemInteractionArea::OnTriggerEnter(Collider& other) {
  DirtBlock* block = other.gameObject().GetComponent<DirtBlock>();
  if (!block || !block->IsDestructible()) return;
  vibrate = true;
  // Listed before the work starts: if the first attempt destroys the block, its disable handler
  // must already find the entry to remove.
  _object.emplace_back(block);
  Interact(block);
}

void ItemInteractionArea::OnTriggerExit(Collider& other) {
  DirtBlock* block = other.gameObject().GetComponent<DirtBlock>();
  if (!block) return;
  RemoveBlockScanPull(block);
  vibrate = false;
}

void ItemInteractionArea::OnUpdate() {
  // Destroyed blocks read as none and can no longer be ground.
  std::erase_if(_object, [](const Ref<DirtBlock>& entry) { return entry.get() == nullptr; });
  // Repeated on every update, so a "grinding" report left over from a block destroyed within
  // Interact is replaced once the list is empty.
  if (_object.empty()) ReportSearch(false);
}

void ItemInteractionArea::Interact(InteractableItemBase* target) {
  if (!target) return;
  const int32_t targetLevel = target->InteractionTargetLevel();
  // With area level 3, a block of level 2 clears the flag, level 3 sets it, and level 4 also
  // raises the bus event below. The flag must be set before ReportSearch sends it.
  if (targetLevel < areaInteractionLevel) {
    _isLevelSmall = false;
  } else {
    OnInsufficientLevelInteractionStarted.Raise();
    _isLevelSmall = true;
  }
  if (targetLevel > areaInteractionLevel) RaiseInsufficientLevel(true);

  // One more handler per entry; the block drops them all when it is reset for reuse.
  Ref<ItemInteractionArea> self(this);
  Ref<InteractableItemBase> item(target);
  // The handler holds Refs instead of raw pointers because it can outlive the area; it then does
  // nothing.
  target->OnItemDisabled.Subscribe([self, item] {
    ItemInteractionArea* area = self.get();
    if (!area) return;
    area->StopInteraction(item.get());
    // For a block still listed this runs StopInteraction again; its routine is already stopped by
    // then, so the cooldown is not restarted.
    area->RemoveBlockScanPull(dynamic_cast<DirtBlock*>(item.get()));
  });

  // The first attempt runs inside this call and may destroy the block right here.
  if (!target->HasRunningInteraction()) {
    target->StartInteractionCoroutine_Internal(interactionInterval, areaInteractionLevel);
  }
  InteractableAreaBase::Interact(target);
  VibrationController::Instance().VibrateMedium();
  ReportSearch(true);
}

void ItemInteractionArea::StopInteraction(InteractableItemBase* target) {
  OnInsufficientLevelInteractionEnded.Raise();
  // Sent on every stop, including for blocks that never raised true, so listeners must accept a
  // false without a preceding true.
  RaiseInsufficientLevel(false);
  if (target && !target->isDestroyed()) {
    if (target->HasRunningInteraction()) target->StopInteractionCoroutine_Internal();
    InteractableAreaBase::StopInteraction(target);
    if (_vibrateCoroutine.IsRunning()) {
      StopRoutine(_vibrateCoroutine);
      _vibrateCoroutine = {};
    }
  }
  ReportSearch(false);
}

void ItemInteractionArea::RemoveBlockScanPull(DirtBlock* block) {
  if (!block) return;
  auto it = std::find_if(_object.begin(), _object.end(),
                         [block](const Ref<DirtBlock>& entry) { return entry.get() == block; });
  // Blocks ignored on entry end here, so their leaving sends no stop notifications.
  if (it == _object.end()) return;
  ReportSearch(false);
  StopInteraction(block);
  // The stop's listeners may have changed the list; drop the first entry that is still this block.
  it = std::find_if(_object.begin(), _object.end(),
                    [block](const Ref<DirtBlock>& entry) { return entry.get() == block; });
  if (it != _object.end()) _object.erase(it);
}

void ItemInteractionArea::OnEnable() { _vibrateCoroutine = StartRoutine(VibrateRoutine()); }

void ItemInteractionArea::OnDisable() {
  // Disabling ends the area's routines, so that enabling it again runs one vibration loop.
  StopRoutine(_vibrateCoroutine);
  _vibrateCoroutine = {};
}

Routine ItemInteractionArea::VibrateRoutine() {
  for (;;) {
    // The flag is sampled once per period, so a block that enters and leaves between two samples
    // causes no vibration.
    if (vibrate) engine().device().Vibrate();
    co_await Yield_Utilities::Get(kVibrationPeriod);
  }
}
