#pragma once
// UIController: owns the level scene's screen-space UI, grouped into panels. For now it carries
// the level panel's level text; the other panels join the same class as they are built.

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class CurrencyLabel;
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
};
