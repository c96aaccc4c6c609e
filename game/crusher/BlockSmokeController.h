#pragma once
// BlockSmokeController: plays a pooled smoke puff in the block's colour when the block is
// destroyed, at most once per interactionCooldown seconds.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/crusher/DirtBlock.h"

class BlockSmokeController : public Behaviour {
 public:
  // ---- scene settings ----
  float smokeDisableDelay = 1.0f;
  Ref<DirtBlock> _block;
  float interactionCooldown = 0.75f;

  float lastInteractionTime = -1.0f;

  // Skipped within the cooldown, and when the smoke pool has no free effect.
  void PlaySmokeVFX(float progress, Color crushedBlockColour);

 protected:
  void OnStart() override;

 private:
  bool subscribed_ = false;
};
