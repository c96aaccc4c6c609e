#pragma once
// InteractionSpeedModifier: scales the car's top speed while its grinding area works: half speed on
// a block below the crusher's level, a fifth on one at or above it, full speed otherwise.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/crusher/CrusherMovementController.h"
#include "game/crusher/ItemInteractionArea.h"

class InteractionSpeedModifier : public Behaviour {
 public:
  // ---- scene settings ----
  float FactorIsModified = 0.5f;    // grinding a block below the crusher's level
  float FactorIsSmallLevel = 0.2f;  // grinding a block at or above it
  Ref<CrusherMovementController> crusherMovementController;

  // Handler of the area's search report; speedModify is not used.
  void ModifyMaxMovemetSpeed(bool isModified, bool isLevelSmall, float speedModify);

 protected:
  // Finds the area on this object and subscribes; disabling unsubscribes.
  void OnEnable() override;
  void OnDisable() override;

 private:
  Ref<ItemInteractionArea> linkedItemInteractionArea;
};
