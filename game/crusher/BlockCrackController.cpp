/*
 * Drives the crack overlay's material from the block's events. OnEnable picks up the material and
 * subscribes, a progress tick starts a tween of the threshold, and a reset stops that tween and
 * restores the empty value. Without a material these steps do nothing to the overlay.
 */
#include "game/crusher/BlockCrackController.h"

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/math/Vector4.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"

const CracksConfig& BlockCrackController::Config() const {
  static const CracksConfig defaults;
  return cracksConfig ? *cracksConfig : defaults;
}

void BlockCrackController::OnEnable() {
  if (Renderer* renderer = crackRenderer.get()) crackMaterial = renderer->material();
  DirtBlock* block = _block.get();
  if (block && !subscribed_) {
    subscribed_ = true;
    block->OnInteractionTick.Subscribe(this, &BlockCrackController::TriggerCracksSpread);
    block->OnItemStateReset.Subscribe(this, &BlockCrackController::ResetCracksState);
  }
  if (!crackMaterial) return;
  // One draw serves both axes, so the tiling stays uniform; the offset below does the same.
  const float r = Random::Range(tilingRangeData.minValue, tilingRangeData.maxValue);
  crackMaterial->SetVector(TILING_PROPERTY_NAME, Vector4(r, r, 0.0f, 0.0f));
  const float s = Random::Range(offsetRangeData.minValue, offsetRangeData.maxValue);
  crackMaterial->SetVector(OFFSET_PROPERTY_NAME, Vector4(s, s, 0.0f, 0.0f));
}

void BlockCrackController::TriggerCracksSpread(float destructionProgress, Color /*colour*/) {
  // The old tween must stop before the threshold is read, so the new one starts from the value
  // reached and the two never write at once.
  crackSpreadTween.Kill(false);
  if (!crackMaterial) return;
  const CracksConfig& config = Config();
  const float start = crackMaterial->GetFloat(CRACK_THRESHOLD_PROPERTY_NAME);
  // With the default config, progress 0.5 aims between 0.4 and 0.6. An infinite progress clamps to
  // 1 and aims between 0.9 and 1.1, because the deviation is added after the clamp.
  const float target =
      config.emptyValue + Mathf::Clamp01(destructionProgress) * (config.fullValue - config.emptyValue) +
      Random::Range(-config.fillDeviationAmplitute, config.fillDeviationAmplitute);
  std::shared_ptr<Material> material = crackMaterial;
  crackSpreadTween =
      Tweens::To([start] { return start; },
                 [material](float value) { material->SetFloat(CRACK_THRESHOLD_PROPERTY_NAME, value); },
                 target, config.spreadDuration)
          .SetTarget(*this);
}

void BlockCrackController::ResetCracksState() {
  crackSpreadTween.Kill(false);
  if (crackMaterial) crackMaterial->SetFloat(CRACK_THRESHOLD_PROPERTY_NAME, Config().emptyValue);
}
