/*
 * Builds the complete level UI on a running engine and checks it as a player would meet it: panels
 * fit and stay apart on several screen shapes, buttons change colour with touch and price, and the
 * stick still gets touches near the buttons. Panels are brought up by raising game events rather
 * than by calling the controller. Positions come from the laid-out screen rectangles, so the
 * screen size has to be set before the scene is built and measured.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ui/LevelSceneUi.h"
#include "engine/core/Engine.h"
#include "engine/math/Rect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScreen.h"
#include "game/economy/CurrencyLabel.h"
#include "game/framework/ui/UI_ProgressBarController.h"
#include "game/economy/upgrades/UpgradeButton.h"
#include "game/ui/UIController.h"
#include "tests/support/EngineTest.h"
#include "tests/upgrades/UpgradesTestSupport.h"

namespace {

using namespace upgrades_test;
using Lines = std::vector<std::string>;

// An unchecked cast: the component must sit on an object created with a RectTransform.
RectTransform& RectOf(const Component& component) { return static_cast<RectTransform&>(component.transform()); }
// Perceived brightness from 0 to 1. Alpha plays no part, so a fade has to be compared separately.
float Luma(const Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

// Has the same name as the struct that BuildLevelSceneUi returns, so the member below needs the
// leading :: to mean that struct.
class LevelSceneUi : public EngineTest {
 protected:
  // The stats, with their starting gold, exist before the UI is built. The frame step lets the new
  // objects start before a test reads them.
  void Build(int32_t gold) {
    MakeStats(engine(), Gold(gold));
    ui = BuildLevelSceneUi(engine());
    StepFrames(1);
  }
  ::UIController& controller() { return *ui.controller.get(); }
  // The pointers belong to the current scene, so ask again after a rebuild instead of keeping
  // them.
  std::vector<RectTransform*> CrusherButtons() {
    const UpgradePanel& p = controller().upgradePanel;
    return {&RectOf(*p.upgradeCrusherPowerButton), &RectOf(*p.upgradeCrusherRangeButton),
            &RectOf(*p.upgradeCrusherCapacityButton)};
  }
  std::vector<RectTransform*> BotButtons() {
    const UpgradePanel& p = controller().upgradePanel;
    return {&RectOf(*p.upgradeBotQuantityButton), &RectOf(*p.upgradeBotSpeedButton)};
  }
  Color FaceOf(const Ref<UpgradeButton>& button) { return button->visualElements.selfImage->tintedColor(); }

  ::LevelSceneUi ui;
};

TEST_F(LevelSceneUi, EveryPanelFitsTheScreenWithoutOverlapsOnAnyWindow) {
  struct Case {
    float width;
    float height;
  };
  // Portrait phones from 9:16 to 9:20, the default window, a square window and a landscape screen.
  for (const Case& screen : {Case{1080, 1920}, Case{1080, 2400}, Case{540, 960}, Case{800, 800}, Case{1440, 2560},
                             Case{1920, 1080}}) {
    // Each screen shape gets a new engine. The size is set after the restart, because it is stored
    // in a system of that engine.
    Restart();
    engine().System<UiScreen>().SetScreenSize(screen.width, screen.height);
    Build(0);
    EventController::TriggerEvent(ObservedEventType::UpgradeAreaInteracted, UpgradeAreaInteractedData(true, true));
    EventController::TriggerEvent(ObservedEventType::InsufficientLevelInteractionCommenced, true);
    const Rect whole(0, 0, screen.width, screen.height);
    // Empty rectangles are refused, since a collapsed element would otherwise pass as fitting.
    // Half a pixel of slack on each side absorbs rounding.
    const auto inside = [&whole](const RectTransform& rect) {
      const Rect r = rect.ScreenRect();
      return r.width > 0 && r.height > 0 && r.xMin() >= whole.xMin() - 0.5f && r.xMax() <= whole.xMax() + 0.5f &&
             r.yMin() >= whole.yMin() - 0.5f && r.yMax() <= whole.yMax() + 0.5f;
    };
    const std::string at = std::to_string(static_cast<int>(screen.width)) + "x" +
                           std::to_string(static_cast<int>(screen.height));
    const Rect panel = RectOf(*controller().upgradePanel.self).ScreenRect();
    // Buttons are compared only within their own group; crusher buttons are not checked against
    // bot buttons.
    for (const std::vector<RectTransform*>& group : {CrusherButtons(), BotButtons()}) {
      for (size_t i = 0; i < group.size(); ++i) {
        EXPECT_TRUE(inside(*group[i])) << group[i]->gameObject().name() << " at " << at;
        // Starting at i + 1 tests each pair once and never a button against itself.
        for (size_t j = i + 1; j < group.size(); ++j) {
          EXPECT_FALSE(group[i]->ScreenRect().Overlaps(group[j]->ScreenRect())) << i << "/" << j << " at " << at;
        }
      }
    }
    EXPECT_TRUE(inside(RectOf(*controller().upgradePanel.self))) << at;
    EXPECT_TRUE(inside(RectOf(*controller().upgradePanel.closeButton))) << at;

    auto& popup = static_cast<RectTransform&>(controller().levelPanel.needUpgradePopup->transform());
    const std::vector<RectTransform*> top = {&RectOf(*controller().levelPanel.levelText),
                                             &RectOf(*controller().levelPanel.levelProgressBar),
                                             &RectOf(*ui.goldLabel), &popup};
    for (size_t i = 0; i < top.size(); ++i) {
      EXPECT_TRUE(inside(*top[i])) << top[i]->gameObject().name() << " at " << at;
      for (size_t j = i + 1; j < top.size(); ++j) {
        EXPECT_FALSE(top[i]->ScreenRect().Overlaps(top[j]->ScreenRect()))
            << top[i]->gameObject().name() << "/" << top[j]->gameObject().name() << " at " << at;
      }
      // On a landscape screen the popup may reach down over the panel; portrait keeps them apart.
      if (top[i] != &popup || screen.width <= screen.height) {
        // The square 800 x 800 window counts with the portrait ones here, so only 1920 x 1080
        // skips the popup check.
        EXPECT_FALSE(panel.Overlaps(top[i]->ScreenRect())) << top[i]->gameObject().name() << " at " << at;
      }
    }

    EventController::TriggerEvent(ObservedEventType::LevelWon, LevelWonData(true));
    // The win panel is measured after three seconds rather than at once, so that any delay or
    // transition has time to run.
    StepSeconds(3.0f);
    EXPECT_TRUE(inside(RectOf(*controller().winPanel.winButton))) << at;
    EXPECT_TRUE(inside(*controller().winPanel.totalMoneyText->gameObject().GetComponent<RectTransform>())) << at;
  }
}

TEST_F(LevelSceneUi, UpgradeButtonsDarkenUnderTheFingerAndDimWhileTheyCannotBeBought) {
  Build(100);  // pays power (60) and capacity (80), not range (120)
  EventController::TriggerEvent(ObservedEventType::UpgradeAreaInteracted, UpgradeAreaInteractedData(true, true));
  const UpgradePanel& panel = controller().upgradePanel;
  const Color normal = FaceOf(panel.upgradeCrusherPowerButton);
  const Color dimmed = FaceOf(panel.upgradeCrusherRangeButton);
  // Dimming has to be clearly visible: at least 0.2 darker, and more transparent as well.
  EXPECT_LT(Luma(dimmed), Luma(normal) - 0.2f);
  EXPECT_LT(dimmed.a, normal.a);

  const Vector2 power = ui::ScreenCenter(RectOf(*panel.upgradeCrusherPowerButton));
  ui::Press(engine(), power);
  StepFrames(2);
  // A pressed button only has to darken by 0.1, half the step required for one that cannot be
  // bought.
  EXPECT_LT(Luma(FaceOf(panel.upgradeCrusherPowerButton)), Luma(normal) - 0.1f);
  ui::Release(engine(), power + Vector2(0, 2000));  // let go off the button: nothing bought
  StepFrames(2);
  EXPECT_FLOAT_EQ(Luma(FaceOf(panel.upgradeCrusherPowerButton)), Luma(normal));
  // The old price still showing is the sign that the cancelled press bought nothing.
  EXPECT_EQ(panel.upgradeCrusherPowerButton->visualElements.upgradePriceText->text(), "60");
}

TEST_F(LevelSceneUi, TheStickStillTakesAFingerBetweenTheUpgradeButtons) {
  Build(0);
  Lines lines;
  // The journal writes into lines, so lines is declared first and outlives it.
  BusJournal bus(lines);
  bus.Listen(ObservedEventType::InputStarted, "started");
  EventController::TriggerEvent(ObservedEventType::UpgradeAreaInteracted, UpgradeAreaInteractedData(true, true));
  const Rect panel = RectOf(*controller().upgradePanel.self).ScreenRect();
  const Rect power = RectOf(*controller().upgradePanel.upgradeCrusherPowerButton).ScreenRect();
  // A point inside the panel but just below the power button: centred on it across, and halfway
  // between the two bottom edges. With the panel's bottom at 100 and the button's at 140, y is
  // 120.
  const Vector2 margin((power.xMin() + power.xMax()) * 0.5f, (panel.yMin() + power.yMin()) * 0.5f);
  // Checks the chosen point first, so that a layout change fails here and not as a puzzling
  // missing event.
  ASSERT_TRUE(panel.Contains(margin));
  ASSERT_FALSE(power.Contains(margin));
  ui::Drag(engine(), margin, margin + Vector2(80, 0), 3);
  StepFrames(6);
  // Exactly one entry: the stick reports the start of input once, not again for each move.
  EXPECT_EQ(lines, Lines{"started"});
}

TEST_F(LevelSceneUi, TheLevelTextAndTheGoldLabelAreTheOnesTheControllerFills) {
  Build(77);
  // The level passed in counts from zero, while the label counts from one.
  ui.controller->SetLevelText(4);
  EXPECT_EQ(ui.levelText->text(), "LEVEL 5");
  EXPECT_EQ(ui.goldLabel->CountTextValue(), "77");
  // Compares the objects themselves; equal text could also come from two separate labels.
  EXPECT_EQ(controller().levelPanel.levelText.get(), ui.levelText.get());
  EXPECT_EQ(controller().joystickPanel.joystick.get(), ui.joystick.get());
  EXPECT_EQ(ui.canvas->gameObject().GetComponent<::UIController>(), ui.controller.get());
}

}  // namespace
