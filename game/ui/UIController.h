#pragma once
// UIController: owns the level scene's screen-space UI, grouped into panels. For now it carries
// the level panel: the level text and the gold label, which follows the gold count from its first
// frame on. The other panels join the same class as they are built.

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class CurrencyLabel;
class GameStatsController;
class RectTransform;
class Text;

class UIController : public Behaviour {
 public:
  // References of the level panel (scene settings).
  struct LevelPanel {
    Ref<RectTransform> self;
    Ref<CurrencyLabel> goldLabel;
    Ref<Text> levelText;
  };

  LevelPanel levelPanel;

  // Shows "LEVEL {level + 1}" for the zero-based level index.
  void SetLevelText(int32_t level);
  // The text SetLevelText shows for `level`.
  static std::string LevelText(int32_t level);

 protected:
  // Subscribes the gold label to the gold count and has the stats announce their current state.
  void OnStart() override;

 private:
  void SetupStats(GameStatsController& stats);
};
