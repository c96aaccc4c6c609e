#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UIController.h"
#include "tests/support/EngineTest.h"

namespace {

class UIController : public EngineTest {
 protected:
  void SetUp() override {
    GameObject& canvas = engine().CreateObjectWith<RectTransform>("Canvas");
    canvas.AddComponent<Canvas>();
    ui = &canvas.AddComponent<::UIController>();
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
