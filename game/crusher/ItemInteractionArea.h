#pragma once
// ItemInteractionArea: the crusher's grinding volume. Every destructible dirt block that enters it
// starts being ground through its own interaction routine at this area's interval and level (a
// block that already has a routine keeps it). The area reports whether it is grinding and whether
// the block is at or above its level (OnInteractablesSearchCompleted), which slows the car; a block
// strictly above its level also raises InsufficientLevelInteractionCommenced on the bus.
//
// Blocks are found through trigger contacts only. A block that is not destructible when it enters
// is ignored for that stay. While no block is inside, the area reports "not grinding" every frame.

#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/crusher/DirtBlock.h"
#include "game/crusher/InteractableAreaBase.h"
#include "game/crusher/InteractableItemBase.h"

class ItemInteractionArea : public Ovek_Framework::InteractableAreaBase<InteractableItemBase> {
 public:
  // ---- scene setting (Interaction Data) ----
  // Seconds between two attempts of every routine this area starts.
  float interactionInterval = 0.25f;

  // The last block this area began to work on was at or above its level; kept after the work stops.
  bool _isLevelSmall = false;
  // The crusher's grinding level (the crusher-range stat level).
  int32_t areaInteractionLevel = 0;
  // A destructible block entered since a block last left.
  bool vibrate = false;

  Event<> OnInsufficientLevelInteractionStarted;
  Event<> OnInsufficientLevelInteractionEnded;
  // (interacting, levelSmall, speedModify); speedModify is always 1.
  Event<bool, bool, float> OnInteractablesSearchCompleted;

  void SetInteractionInterval(float value) { interactionInterval = value; }
  void SetInteractionLevel(int32_t value) { areaInteractionLevel = value; }

  void Interact(InteractableItemBase* target) override;
  // Accepts a missing target: then only the notifications go out.
  void StopInteraction(InteractableItemBase* target) override;
  // Stops and forgets the first entry that is `block`; nothing for a missing or unknown block.
  void RemoveBlockScanPull(DirtBlock* block);

  // The blocks being worked on, in order of entry.
  const std::vector<Ref<DirtBlock>>& Objects() const { return _object; }
  bool IsVibrationRunning() const { return _vibrateCoroutine.IsRunning(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  Routine VibrateRoutine();
  void ReportSearch(bool interacting);

  RoutineHandle _vibrateCoroutine;
  // Hides the base's never-assigned target.
  std::vector<Ref<DirtBlock>> _object;
};
