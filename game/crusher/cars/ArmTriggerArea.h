#pragma once
// ArmTriggerArea: extends the arms of the ArmController it touches and retracts them when the
// contact ends. It reacts to solid contacts through the area base (isTrigger false in the scene).

#include "game/crusher/InteractableAreaBase.h"
#include "game/crusher/cars/ArmController.h"

class ArmTriggerArea : public Ovek_Framework::InteractableAreaBase<ArmController> {
 public:
  // Extends the arms, without the started notification; nothing for a missing target.
  void Interact(ArmController* arm) override {
    if (arm) arm->ToggleArmState(true);
  }
  // Retracts the arms, then raises the stopped notification; nothing for a missing target.
  void StopInteraction(ArmController* arm) override {
    if (!arm) return;
    arm->ToggleArmState(false);
    OnInteractionStopped.Raise();
  }
};
