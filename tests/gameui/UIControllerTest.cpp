/*
 * Checks the level text and the gold label of the level panel. The fixture builds a canvas with
 * the controller and one Text for the level tests. The gold test builds its own scene, because the
 * saved state must exist before the stats controller does.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/CurrencyLabel.h"
#include "game/economy/GameStatsController.h"
#include "game/framework/tools/PlayerPrefsWrapper.h"
#include "game/ui/UIController.h"
#include "tests/support/EngineTest.h"

namespace {

class UIController : public EngineTest {
 protected:
  void SetUp() override {
    GameObject& canvas = engine().CreateObjectWith<RectTransform>("Canvas");
    canvas.AddComponent<Canvas>();
    // The leading :: names the game's class; without it the name would mean this fixture.
    ui = &canvas.AddComponent<::UIController>();
    // The text starts as "old", so a call that leaves it alone can be told from one that writes.
    label = &engine().CreateObjectWith<RectTransform>("LevelText", &canvas.transform()).AddComponent<Text>("old");
    ui->levelPanel.levelText = label;
  }
  ::UIController* ui = nullptr;
  Text* label = nullptr;
};

TEST_F(UIController, LevelTextShowsTheOneBasedLevel) {
  struct Case {
    int32_t level;
    std::string text;
  };
  // Adding one to the largest int32_t gives 2147483648, so the sum needs a wider type. -1 is not
  // clamped and shows level 0.
  for (const Case& c : {Case{0, "LEVEL 1"}, Case{9, "LEVEL 10"}, Case{-1, "LEVEL 0"},
                        Case{std::numeric_limits<int32_t>::max(), "LEVEL 2147483648"}}) {
    ui->SetLevelText(c.level);
    EXPECT_EQ(label->text(), c.text);
  }
}

TEST_F(UIController, SettingTheSameLevelTwiceKeepsTheText) {
  ui->SetLevelText(4);
  ui->SetLevelText(4);
  EXPECT_EQ(label->text(), "LEVEL 5");
}

TEST_F(UIController, WithoutALabelNothingHappens) {
  ui->levelPanel.levelText = nullptr;
  ui->SetLevelText(3);
  EXPECT_EQ(label->text(), "old");
}

}  // namespace

namespace {

TEST_F(UIController, GoldLabelShowsTheSavedGoldFromTheFirstFrameAndFollowsIt) {
  GameStatsController::StatsState saved;
  saved.goldCount = 35;
  Ovek_Framework::Tools::PlayerPrefsWrapper::SetString("StatsState", ToJson(saved));
  // Creation steps wait until EndBuild, when the label has its text and the panel has its label.
  engine().BeginBuild();
  engine().CreateObject("Stats").AddComponent<GameStatsController>();
  GameObject& canvas = engine().CreateObjectWith<RectTransform>("Canvas");
  canvas.AddComponent<Canvas>();
  auto& goldUi = canvas.AddComponent<::UIController>();
  GameObject& goldObject = engine().CreateObjectWith<RectTransform>("Gold", &canvas.transform());
  auto& text = goldObject.AddComponent<Text>("0");
  auto& label = goldObject.AddComponent<CurrencyLabel>();
  label.currencyCountText = &text;
  goldUi.levelPanel.goldLabel = &label;
  engine().EndBuild();

  EXPECT_EQ(text.text(), "0");
  StepFrames(1);
  EXPECT_EQ(text.text(), "35");
  GameStatsController::Instance().TryChangeGoldCount(7);
  // 35 + 7 shows at once, with no frame stepped after the change.
  EXPECT_EQ(text.text(), "42");
}

}  // namespace
