#pragma once
// BlockCrackController: spreads cracks on a block's crack overlay when the block's destroying
// attempt reports its progress, and clears them when the block is reset for reuse.

#include <memory>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/tween/Tween.h"
#include "game/crusher/CracksConfig.h"
#include "game/crusher/DirtBlock.h"
#include "game/framework/RandomData.h"

class Material;
class Renderer;

class BlockCrackController : public Behaviour {
 public:
  static constexpr std::string_view CRACK_THRESHOLD_PROPERTY_NAME = "_ClipThreshold";
  static constexpr std::string_view OFFSET_PROPERTY_NAME = "_Offset";
  static constexpr std::string_view TILING_PROPERTY_NAME = "_Tiling";

  // ---- scene settings ----
  std::shared_ptr<const CracksConfig> cracksConfig;
  Ovek_Framework::RangeData<float> tilingRangeData{1.0f, 1.0f};
  Ovek_Framework::RangeData<float> offsetRangeData{0.0f, 0.0f};
  Ref<Renderer> crackRenderer;
  Ref<DirtBlock> _block;

  // Tweens the threshold toward the progress (clamped to 0..1) plus a random deviation.
  void TriggerCracksSpread(float destructionProgress, Color colour);
  // Kills the transition and sets the threshold to the empty value.
  void ResetCracksState();

  const std::shared_ptr<Material>& CrackMaterial() const { return crackMaterial; }

 protected:
  // Each enabling takes the overlay material and draws new tiling and offset. The block's
  // notifications are subscribed once: a pooled block is enabled again at every reuse.
  void OnEnable() override;

 private:
  const CracksConfig& Config() const;

  std::shared_ptr<Material> crackMaterial;
  Tween crackSpreadTween;
  bool subscribed_ = false;
};
