/*
 * Shows the price of a stat's next level and buys it on click. UpdateState stores the cost and the
 * max flag, UpdateButtonClickability compares them with the gold count, and OnClick pays the
 * stored cost, so UpdateState has to run first.
 */
#include "game/economy/upgrades/UpgradeButton.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/GameStatsController.h"
#include "game/economy/upgrades/BotRosterBase.h"

namespace {
// Compared exactly, which works because -1 has an exact float form.
constexpr float kMaxLevelPrice = -1.0f;
}  // namespace

void UpgradeButton::OnCreate() {
  visualElements.SetInactiveAlphaValue(inactiveAlphaValue);
  botController = FindObjectOfType<BotRosterBase>();
  button = gameObject().GetComponent<Button>();
  if (Button* own = button.get()) own->onClick.Subscribe(this, &UpgradeButton::OnClick);
}

std::string UpgradeButton::PriceText(float upgradePrice) {
  if (upgradePrice == kMaxLevelPrice) return "MAX";
  return fmt::format("{}", upgradePrice);
}

int32_t UpgradeButton::CostOf(float upgradePrice) {
  // A price no gold count can reach (or no number at all) stays out of reach instead of wrapping.
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  if (std::isnan(upgradePrice)) return kMax;
  // Both int32 limits are exact in double, and casting a float outside them would be undefined.
  // 49.9 costs 49; 3e9 becomes 2147483647.
  const double truncated = std::trunc(static_cast<double>(upgradePrice));
  if (truncated >= static_cast<double>(kMax)) return kMax;
  if (truncated <= static_cast<double>(kMin)) return kMin;
  return static_cast<int32_t>(truncated);
}

void UpgradeButton::UpdateState(int32_t /*levelIndex*/, float upgradePrice) {
  isMaxLevel = upgradePrice == kMaxLevelPrice;
  if (Text* price = visualElements.upgradePriceText.get()) price->SetText(PriceText(upgradePrice));
  currentUpgradeGoldCost = CostOf(upgradePrice);
}

bool UpgradeButton::RosterHasBot() const {
  BotRosterBase* roster = botController.get();
  return roster && roster->GetBotCount() > 0;
}

void UpgradeButton::UpdateButtonClickability(int32_t currentGoldCount, bool isBot) {
  if (!isLive()) return;
  // The max flag is tested on its own because a price of -1 gives cost -1, which a count of 0
  // already covers. The roster matters only for bot buttons.
  const bool clickable = !(isBot && !RosterHasBot()) && currentGoldCount >= currentUpgradeGoldCost && !isMaxLevel;
  if (Button* own = button.get()) own->SetInteractable(clickable);
}

void UpgradeButton::OnClick() {
  // The controller checks level and funds again, so a refused purchase changes nothing.
  GameStatsController::Instance().TryBuyStatUpgrade(linkedStat, currentUpgradeGoldCost, useAlternativeCurrency);
}
