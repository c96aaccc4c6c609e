/*
 * Listens to the block's interaction tick and answers it with a pooled smoke effect, moved to this
 * object and coloured before it plays.
 */
#include "game/crusher/BlockSmokeController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/crusher/SmokeVFXController.h"
#include "game/framework/pooling/PoolController.h"

void BlockSmokeController::OnStart() {
  if (subscribed_) return;
  if (DirtBlock* block = _block.get()) {
    block->OnInteractionTick.Subscribe(this, &BlockSmokeController::PlaySmokeVFX);
    subscribed_ = true;
  }
}

void BlockSmokeController::PlaySmokeVFX(float /*progress*/, Color crushedBlockColour) {
  // With the default 0.75 s, a puff at 10.0 blocks others until 10.75. The initial -1 lets a puff
  // at time 0 through.
  if (Time::time() < lastInteractionTime + interactionCooldown) return;
  GameObject* element =
      PoolController::Instance().GetPooledElement(PoolController::PooledObjectType::CrushSmokeVFX);
  if (!element) return;
  auto* smoke = element->GetComponent<SmokeVFXController>();
  if (!smoke) {
    // Not a smoke effect: hand it back to the pool untouched.
    element->SetActive(false);
    return;
  }
  smoke->ResetSelf();
  smoke->transform().SetPosition(transform().position());
  smoke->SetSmokeColour(crushedBlockColour);
  smoke->PlaySmokeVFX(smokeDisableDelay);
  // Stamped only after a puff has played, so a failed pool request does not start the cooldown.
  lastInteractionTime = Time::time();
}
