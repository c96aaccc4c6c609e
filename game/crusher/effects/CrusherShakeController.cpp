/*
 * Passes the grinding area's start and end notifications on as a single flag on the
 * ShakeController, which does the actual moving in its own update.
 */
#include "game/crusher/effects/CrusherShakeController.h"

#include "game/crusher/ItemInteractionArea.h"
#include "game/crusher/effects/ShakeController.h"

void CrusherShakeController::OnCreate() {
  shakeController = GetComponent<ShakeController>();
  // Without a linked area nothing is subscribed, so no notification reaches ToggleShake.
  if (ItemInteractionArea* area = linkedInteractionArea.get()) {
    area->OnInsufficientLevelInteractionStarted.Subscribe(this, &CrusherShakeController::OnInsufficientLevelInteractionStarted);
    area->OnInsufficientLevelInteractionEnded.Subscribe(this, &CrusherShakeController::OnInsufficientLevelInteractionEnded);
  }
}

void CrusherShakeController::ToggleShake(bool value) {
  if (ShakeController* shake = shakeController.get()) shake->isShaking = value;
}
