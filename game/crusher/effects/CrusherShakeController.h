#pragma once
// CrusherShakeController: shakes the crusher body (the ShakeController on the same object) while its
// grinding area works on a block at or above the crusher's level.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class ItemInteractionArea;
class ShakeController;

class CrusherShakeController : public Behaviour {
 public:
  // ---- scene setting ----
  Ref<ItemInteractionArea> linkedInteractionArea;

  void ToggleShake(bool value);

 protected:
  void OnCreate() override;

 private:
  void OnInsufficientLevelInteractionStarted() { ToggleShake(true); }
  void OnInsufficientLevelInteractionEnded() { ToggleShake(false); }

  Ref<ShakeController> shakeController;
};
