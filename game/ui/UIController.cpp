#include "game/ui/UIController.h"

#include <fmt/format.h>

#include "engine/ui/Text.h"

std::string UIController::LevelText(int32_t level) {
  return fmt::format("LEVEL {0}", static_cast<int64_t>(level) + 1);
}

void UIController::SetLevelText(int32_t level) {
  if (Text* text = levelPanel.levelText.get()) text->SetText(LevelText(level));
}
