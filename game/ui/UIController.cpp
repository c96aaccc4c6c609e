#include "game/ui/UIController.h"

#include <fmt/format.h>

#include "engine/ui/Text.h"
#include "game/economy/CurrencyLabel.h"
#include "game/economy/GameStatsController.h"

std::string UIController::LevelText(int32_t level) {
  return fmt::format("LEVEL {0}", static_cast<int64_t>(level) + 1);
}

void UIController::SetLevelText(int32_t level) {
  if (Text* text = levelPanel.levelText.get()) text->SetText(LevelText(level));
}

void UIController::OnStart() { SetupStats(GameStatsController::Instance()); }

void UIController::SetupStats(GameStatsController& stats) {
  if (CurrencyLabel* gold = levelPanel.goldLabel.get()) {
    stats.OnGoldCountChanged.Subscribe(gold, &CurrencyLabel::SetCurrencyValue);
  }
  stats.ForceReloadStatState();
}
