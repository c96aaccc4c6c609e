#pragma once
// DepositArea: a trigger zone in front of a thresher. Each stack inside gets an unloading routine
// that hands one item per thresher transition to the thresher, until the stack has nothing of the
// thresher's kind under its cursor.

#include <cstdint>
#include <vector>

#include "engine/core/Multicast.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/crusher/InteractableAreaBase.h"
#include "game/stack/StackController.h"

class Collider;
class ThresherController;

// One running unloading routine.
struct DepositorData {
  uint64_t depositorID = 0;  // the engine's instance id of the stack component
  RoutineHandle routine;
};

class DepositArea : public Ovek_Framework::InteractableAreaBase<StackController> {
 public:
  // True when a stack enters the area, false when one leaves.
  Multicast<bool> Triggered;

  // ---- scene setting ----
  Ref<ThresherController> thresherController;

  // A player stack announces DepositAreaInteracted; then its unloading routine starts.
  void Interact(StackController* interactionTarget) override;
  // Stops the first routine recorded for the stack, then raises the base notification.
  void StopInteraction(StackController* interactionTarget) override;

  const std::vector<DepositorData>& DepositorsData() const { return depositorsData; }

 protected:
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  Routine RecycleStackItemRoutine(Ref<StackController> interactionTarget);

  std::vector<DepositorData> depositorsData;
};
