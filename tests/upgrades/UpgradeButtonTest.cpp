/*
 * Checks a single upgrade button apart from the level UI: UpdateState puts in the price,
 * UpdateButtonClickability compares it with the gold, and a tap asks the stats controller to buy
 * the linked stat. The button keeps the price as a whole cost, where -1 stands for the last level.
 * The clickable flag and the purchase are decided separately, so a button left clickable by old
 * gold still cannot overspend. The last fixture covers the bot unlock button, whose click goes out
 * as a bus event.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/GameStatsController.h"
#include "game/economy/upgrades/UnlockBotButton.h"
#include "game/economy/upgrades/UpgradeButton.h"
#include "tests/support/EngineTest.h"
#include "tests/upgrades/UpgradesTestSupport.h"

namespace {

using namespace upgrades_test;

// One 300 x 300 button in the middle of a 1080 x 1920 canvas, with its price label.
class UpgradeButton : public EngineTest {
 protected:
  ::UpgradeButton& MakeButton(GameStatType stat, bool useGoldBars = false) {
    engine().BeginBuild();
    GameObject& canvas = engine().CreateObjectWith<RectTransform>("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& go = engine().CreateObjectWith<RectTransform>("Button", &canvas.transform());
    rect = static_cast<RectTransform*>(&go.transform());
    rect->SetSizeDelta({300, 300});
    go.AddComponent<Image>();
    button = &go.AddComponent<Button>();
    auto& upgrade = go.AddComponent<::UpgradeButton>();
    upgrade.linkedStat = stat;
    upgrade.useAlternativeCurrency = useGoldBars;
    GameObject& label = engine().CreateObjectWith<RectTransform>("Price", &go.transform());
    price = &label.AddComponent<Text>("?");
    upgrade.visualElements.upgradePriceText = price;
    engine().EndBuild();
    return upgrade;
  }
  void Tap() {
    ui::TapOn(engine(), *rect);
    StepFrames(3);
  }

  // These point into the scene MakeButton last built, so after Restart they are stale until it is
  // called again.
  RectTransform* rect = nullptr;
  Button* button = nullptr;
  Text* price = nullptr;
};

TEST_F(UpgradeButton, UpdateStateShowsThePriceAndKeepsTheCost) {
  struct Case {
    float price;
    std::string text;
    int32_t cost;
    bool max;
  };
  ::UpgradeButton& upgrade = MakeButton(GameStatType::CrusherPower);
  // The text shows the price as given, while the cost drops the fraction toward zero: 1.5 costs 1
  // and -2.5 costs -2. A negative price alone does not mean MAX; -1 does and -2.5 does not.
  for (const Case& c : {Case{150.0f, "150", 150, false}, Case{-1.0f, "MAX", -1, true}, Case{1.5f, "1.5", 1, false},
                        Case{0.0f, "0", 0, false}, Case{-2.5f, "-2.5", -2, false},
                        // Past the int32 range the cost stays out of reach instead of wrapping.
                        Case{3e9f, "3000000000", std::numeric_limits<int32_t>::max(), false}}) {
    upgrade.UpdateState(2, c.price);
    EXPECT_EQ(price->text(), c.text) << c.price;
    EXPECT_EQ(upgrade.CurrentUpgradeGoldCost(), c.cost) << c.price;
    EXPECT_EQ(upgrade.IsMaxLevel(), c.max) << c.price;
  }
  // A price that is not a number counts as the highest cost, out of reach for smaller amounts of
  // gold.
  EXPECT_EQ(::UpgradeButton::CostOf(std::nanf("")), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(::UpgradeButton::CostOf(-3e9f), std::numeric_limits<int32_t>::min());
}

TEST_F(UpgradeButton, ClickableExactlyWhenTheGoldPaysAnUnmaxedLevel) {
  struct Case {
    int32_t gold;
    float price;
    bool isBot;
    std::optional<int32_t> bots;  // the roster's count; none: no roster in the scene
    bool clickable;
  };
  // Gold equal to the price is enough (150 of 150) and one less is not. The bot flag adds the need
  // for a roster with at least one bot; without the flag a missing roster does not matter. A price
  // of -1 stays off even with 100000 gold and two bots.
  const std::vector<Case> cases = {
      {149, 150, false, std::nullopt, false},   {150, 150, false, std::nullopt, true},
      {100000, -1, false, std::nullopt, false}, {100000, 200, false, std::nullopt, true},
      {100000, 200, true, std::nullopt, false}, {100000, 200, true, 0, false},
      {100000, 200, true, -1, false},           {100000, 200, true, 1, true},
      {199, 200, true, 2, false},               {100000, -1, true, 2, false},
  };
  for (const Case& c : cases) {
    Restart();
    if (c.bots) engine().CreateObject("Roster").AddComponent<FixedBotRoster>().count = *c.bots;
    ::UpgradeButton& upgrade = MakeButton(GameStatType::BotSpeed);
    upgrade.UpdateState(0, c.price);
    // Starts the flag at the opposite of the expected value, so an update that does nothing fails
    // the case.
    button->SetInteractable(!c.clickable);
    upgrade.UpdateButtonClickability(c.gold, c.isBot);
    EXPECT_EQ(button->interactable(), c.clickable)
        << c.gold << " gold, price " << c.price << ", bot " << c.isBot << ", roster " << c.bots.value_or(-99);
  }
}

TEST_F(UpgradeButton, AButtonThatIsNotLiveKeepsItsState) {
  ::UpgradeButton& upgrade = MakeButton(GameStatType::CrusherRange);
  upgrade.UpdateState(0, 150);
  upgrade.UpdateButtonClickability(150, false);
  ASSERT_TRUE(button->interactable());

  upgrade.gameObject().SetActive(false);
  // With 0 gold this would switch off a live button, but an inactive one ignores it, and
  // activating it again does not make up for the lost update. Whoever shows the button has to send
  // a new one.
  upgrade.UpdateButtonClickability(0, false);
  upgrade.gameObject().SetActive(true);
  EXPECT_TRUE(button->interactable());

  upgrade.SetEnabled(false);
  upgrade.UpdateButtonClickability(0, false);
  EXPECT_TRUE(button->interactable());
  upgrade.SetEnabled(true);
  upgrade.UpdateButtonClickability(0, false);
  EXPECT_FALSE(button->interactable());
}

TEST_F(UpgradeButton, AClickBuysTheLinkedStatInItsCurrency) {
  struct Case {
    bool goldBars;
    int32_t goldLeft;
    int32_t barsLeft;
  };
  for (const Case& c : {Case{false, 440, 500}, Case{true, 500, 440}}) {
    Restart();
    GameStatsController::StatsState saved = Gold(500);
    saved.goldBarCount = 500;
    GameStatsController& stats = MakeStats(engine(), saved);
    ::UpgradeButton& upgrade = MakeButton(GameStatType::CrusherCapacity, c.goldBars);
    // The 60 given here is what gets charged: 500 - 60 = 440 in the chosen currency, with the
    // other untouched.
    upgrade.UpdateState(0, 60);
    Tap();
    EXPECT_EQ(stats.statsState.crusherCapacityLevel, 1) << c.goldBars;
    EXPECT_EQ(stats.statsState.goldCount, c.goldLeft) << c.goldBars;
    EXPECT_EQ(stats.statsState.goldBarCount, c.barsLeft) << c.goldBars;
  }
}

TEST_F(UpgradeButton, AClickThatCannotBePaidChangesNothing) {
  GameStatsController& stats = MakeStats(engine(), Gold(50));
  ::UpgradeButton& upgrade = MakeButton(GameStatType::CrusherPower);
  upgrade.UpdateState(0, 60);  // still clickable: no gold change has come since
  Tap();
  EXPECT_EQ(stats.statsState, Gold(50));
}

TEST_F(UpgradeButton, WithoutAButtonOnItsObjectItStaysInert) {
  GameStatsController& stats = MakeStats(engine(), Gold(500));
  GameObject& go = engine().CreateObjectWith<RectTransform>("Bare");
  auto& upgrade = go.AddComponent<::UpgradeButton>();
  // This object has no price label either, so the update must cope with both parts missing.
  upgrade.UpdateState(0, 60);
  upgrade.UpdateButtonClickability(500, false);
  EXPECT_EQ(upgrade.GetButton(), nullptr);
  EXPECT_EQ(stats.statsState, Gold(500));
}


}  // namespace

namespace {

using namespace upgrades_test;

class UnlockBotButton : public EngineTest {};

TEST_F(UnlockBotButton, AClickAnnouncesTheUnlockOnTheBus) {
  std::vector<std::string> lines;
  // Listens before the button is built, so an announcement during the build would show as an extra
  // line next to the one from the tap.
  BusJournal bus(lines);
  bus.Listen(ObservedEventType::HelperBotUnlocked, "unlocked");
  engine().BeginBuild();
  GameObject& canvas = engine().CreateObjectWith<RectTransform>("Canvas");
  canvas.AddComponent<Canvas>();
  GameObject& go = engine().CreateObjectWith<RectTransform>("Unlock", &canvas.transform());
  go.AddComponent<Image>();
  go.AddComponent<Button>();
  go.AddComponent<::UnlockBotButton>();
  engine().EndBuild();

  ui::TapOn(engine(), static_cast<RectTransform&>(go.transform()));
  StepFrames(3);
  EXPECT_EQ(lines, std::vector<std::string>{"unlocked"});
}

}  // namespace
