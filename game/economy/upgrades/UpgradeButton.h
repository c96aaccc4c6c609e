#pragma once
// UpgradeButton: one button of the upgrade panel. It shows the price of its stat's next level
// ("MAX" at the last level), is clickable only while the player can pay, and buys the level
// through GameStatsController when clicked. The stat and gold notifications that follow a
// purchase refresh every button, so the click itself ignores the result.

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/economy/GameStatType.h"

class BotRosterBase;
class Button;
class GameObject;
class Image;
class ParticleSystem;
class Text;

class UpgradeButton : public Behaviour {
 public:
  // The button's look. Only the price text and the inactive alpha are driven by code.
  struct UpgradeButtonVisualElements {
    Ref<Image> selfImage;
    Ref<Image> iconImage;
    Ref<Image> moneyTabImage;
    Ref<Image> moneyTabIconImage;
    Ref<Text> upgradeLevelText;
    Ref<Text> upgradePriceText;
    Ref<GameObject> dimmer;
    Ref<ParticleSystem> pressPsEffect;
    float inactiveAlphaValue = 0.0f;

    void SetInactiveAlphaValue(float _inactiveAlphaValue) { inactiveAlphaValue = _inactiveAlphaValue; }
    // Kept for the look's owners; the button's dimming is its own disabled tint.
    void SetVisualElementsOpacity(float /*value*/) {}
  };

  // ---- scene settings ----
  GameStatType linkedStat = GameStatType::CrusherPower;
  bool useAlternativeCurrency = false;  // pay in gold bars instead of gold
  UpgradeButtonVisualElements visualElements;
  float inactiveAlphaValue = 0.85f;

  // The price of the next level; -1 at the last level.
  int32_t CurrentUpgradeGoldCost() const { return currentUpgradeGoldCost; }
  bool IsMaxLevel() const { return isMaxLevel; }
  // The button on the same object (none when it has none).
  Button* GetButton() const { return button.get(); }

  // Shows the price of the stat's next level: the table row's price at the stat's level, -1 when
  // the stat is maxed. `levelIndex` is not used.
  void UpdateState(int32_t levelIndex, float upgradePrice);
  // Clickable exactly when the gold pays the price, the stat is not maxed and, for the bot-speed
  // button (`isBot`), the roster has a bot. A button that is not live keeps its state.
  void UpdateButtonClickability(int32_t currentGoldCount, bool isBot);

  // The price text for a table price: "MAX" for -1, else the price's shortest text.
  static std::string PriceText(float upgradePrice);
  // The price as a whole cost: truncated toward zero, held inside the int32 range.
  static int32_t CostOf(float upgradePrice);

 protected:
  void OnCreate() override;

 private:
  void OnClick();
  bool RosterHasBot() const;

  Ref<Button> button;
  int32_t currentUpgradeGoldCost = 0;
  bool isMaxLevel = false;
  Ref<BotRosterBase> botController;
};
