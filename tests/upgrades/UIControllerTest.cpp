/*
 * Drives the level scene's UI through pad contacts, taps, gold changes and events on the
 * EventController bus, and reads back what a player would see. The first fixture builds one scene
 * over a stats controller; a tap on an upgrade changes that controller's record and comes back as
 * new prices, gold text and clickable flags. The second builds a list of such scenes and follows
 * the win button into the next one. Panels show and hide by scale, while the button groups, the
 * popup and the joystick go by their active flag.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "content/ui/LevelSceneUi.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/crusher/CrusherMovementController.h"
#include "game/crusher/GameJoystick.h"
#include "game/economy/CurrencyLabel.h"
#include "game/economy/upgrades/UpgradeArea.h"
#include "game/economy/upgrades/UpgradeButton.h"
#include "game/framework/ui/UI_ProgressBarController.h"
#include "game/ui/UIController.h"
#include "game/ui/guidance/CursorHandController.h"
#include "tests/support/EngineTest.h"
#include "tests/upgrades/UpgradesTestSupport.h"

namespace {

using namespace upgrades_test;
using Lines = std::vector<std::string>;

// The comparison is exact, so a panel part way through a scale change counts as neither shown nor
// hidden.
bool Shown(const Ref<RectTransform>& self) { return self->localScale() == Vector3::one; }
bool Hidden(const Ref<RectTransform>& self) { return self->localScale() == Vector3::zero; }
std::string PriceOf(const Ref<UpgradeButton>& button) { return button->visualElements.upgradePriceText->text(); }
bool Clickable(const Ref<UpgradeButton>& button) { return button->GetButton()->interactable(); }

// The level scene's UI as the level scene builds it, over a stats controller with a saved record,
// stepped to its first frame.
class UIController : public EngineTest {
 protected:
  // Makes the stats controller before the UI that shows it, then steps one frame, after which
  // prices, gold and clickable flags can be read.
  void Build(const GameStatsController::StatsState& saved = {}) {
    stats = &MakeStats(engine(), saved);
    ui = BuildLevelSceneUi(engine(), settings);
    StepFrames(1);
  }
  ::UIController& controller() { return *ui.controller.get(); }
  const UpgradePanel& panel() { return controller().upgradePanel; }
  void Tap(const Ref<UpgradeButton>& button) { Tap(static_cast<RectTransform&>(button->transform())); }
  void Tap(RectTransform& rect) {
    ui::TapOn(engine(), rect);
    StepFrames(3);
  }
  // A pad with a collider and the player's car; the car drives in and out by trigger contacts.
  ::UpgradeArea& MakePad(bool isCrusherPad) {
    GameObject& pad = engine().CreateObject(isCrusherPad ? "CrusherPad" : "BotPad");
    pad.AddComponent<BoxCollider>().SetIsTrigger(true);
    auto& area = pad.AddComponent<::UpgradeArea>();
    area.isCrusherUpgradeArea = isCrusherPad;
    // One car serves all pads of a scene, so a second MakePad reuses it. It is parked at x = 50
    // and stays there: Enter and Leave raise the contacts by hand instead of moving it.
    if (!car) {
      GameObject& carObject = engine().CreateObject("Car");
      carObject.transform().SetPosition({50, 0, 0});
      car = &carObject.AddComponent<BoxCollider>();
      carObject.AddComponent<CrusherMovementController>();
    }
    StepFrames(1);
    return area;
  }
  void Enter(::UpgradeArea& pad) { EngineAccess::TriggerEnter(pad, *car); }
  void Leave(::UpgradeArea& pad) { EngineAccess::TriggerExit(pad, *car); }
  bool CrusherGroup() { return panel().crusherUpgradeParent->activeSelf(); }
  bool BotGroup() { return panel().botUpgradeParent->activeSelf(); }
  // Returns the flags in a fixed order that the expected vectors and the indexes rely on: crusher
  // power, range, capacity, then bot quantity and bot speed.
  std::vector<bool> Clickability() {
    std::vector<bool> states;
    for (const Ref<UpgradeButton>* button :
         {&panel().upgradeCrusherPowerButton, &panel().upgradeCrusherRangeButton, &panel().upgradeCrusherCapacityButton,
          &panel().upgradeBotQuantityButton, &panel().upgradeBotSpeedButton}) {
      states.push_back(Clickable(*button));
    }
    return states;
  }

  LevelSceneUiSettings settings;
  GameStatsController* stats = nullptr;
  LevelSceneUi ui;
  Collider* car = nullptr;
};

TEST_F(UIController, TheFirstFrameFillsPricesAndGoldAndHidesThePanelAndThePopup) {
  GameStatsController::StatsState saved = Gold(250);
  saved.crusherPowerLevel = 1;
  saved.crusherCapacityLevel = 2;
  Build(saved);
  EXPECT_EQ(ui.goldLabel->CountTextValue(), "250");
  EXPECT_EQ(PriceOf(panel().upgradeCrusherPowerButton), "160");
  EXPECT_EQ(PriceOf(panel().upgradeCrusherRangeButton), "120");
  EXPECT_EQ(PriceOf(panel().upgradeCrusherCapacityButton), "MAX");
  EXPECT_EQ(PriceOf(panel().upgradeBotQuantityButton), "300");
  EXPECT_EQ(PriceOf(panel().upgradeBotSpeedButton), "200");
  // With 250 gold the 160 and 120 upgrades can be paid, capacity is at its last level and bot
  // quantity costs 300. Bot speed costs only 200 but stays off because the scene has no bot
  // roster.
  EXPECT_EQ(Clickability(), (std::vector<bool>{true, true, false, false, false}));
  EXPECT_TRUE(Hidden(panel().self));
  EXPECT_TRUE(CrusherGroup());
  EXPECT_TRUE(BotGroup());
  EXPECT_FALSE(controller().levelPanel.needUpgradePopup->activeSelf());
  EXPECT_TRUE(Hidden(controller().winPanel.self));
  EXPECT_TRUE(Shown(controller().levelPanel.self));
}

TEST_F(UIController, APadShowsOnlyItsGroupAndLeavingHidesThePanelWithBothGroups) {
  struct Case {
    bool crusherPad;
    bool crusherGroup;
    bool botGroup;
  };
  for (const Case& c : {Case{true, true, false}, Case{false, false, true}}) {
    Restart();
    // The old car went with the old scene. Left set, the pointer would make MakePad skip building
    // a car for the new one.
    car = nullptr;
    Build(Gold(1000));
    ::UpgradeArea& pad = MakePad(c.crusherPad);
    for (int visit = 0; visit < 2; ++visit) {
      Enter(pad);
      EXPECT_TRUE(Shown(panel().self)) << c.crusherPad << " visit " << visit;
      EXPECT_EQ(CrusherGroup(), c.crusherGroup) << c.crusherPad;
      EXPECT_EQ(BotGroup(), c.botGroup) << c.crusherPad;
      Leave(pad);
      EXPECT_TRUE(Hidden(panel().self)) << c.crusherPad;
      EXPECT_TRUE(CrusherGroup());
      EXPECT_TRUE(BotGroup());
    }
  }
}

TEST_F(UIController, TheCloseButtonHidesThePanelWithBothGroups) {
  Build(Gold(1000));
  ::UpgradeArea& pad = MakePad(false);
  Enter(pad);
  ASSERT_TRUE(Shown(panel().self));
  Tap(*panel().closeButton->gameObject().GetComponent<RectTransform>());
  EXPECT_TRUE(Hidden(panel().self));
  EXPECT_TRUE(CrusherGroup());
  EXPECT_TRUE(BotGroup());
}

TEST_F(UIController, APurchaseByClickUpdatesThePriceTheGoldAndEveryButton) {
  Build(Gold(350));
  EXPECT_EQ(Clickability(), (std::vector<bool>{true, true, true, true, false}));
  ::UpgradeArea& pad = MakePad(true);
  Enter(pad);

  Tap(panel().upgradeCrusherPowerButton);  // 60
  EXPECT_EQ(stats->statsState.crusherPowerLevel, 1);
  EXPECT_EQ(PriceOf(panel().upgradeCrusherPowerButton), "160");
  EXPECT_EQ(ui.goldLabel->CountTextValue(), "290");
  EXPECT_EQ(Clickability()[0], true);   // 160
  EXPECT_EQ(Clickability()[1], true);   // 120
  EXPECT_EQ(Clickability()[2], true);   // 80

  Tap(panel().upgradeCrusherRangeButton);  // 120
  EXPECT_EQ(PriceOf(panel().upgradeCrusherRangeButton), "MAX");
  EXPECT_EQ(ui.goldLabel->CountTextValue(), "170");
  EXPECT_EQ(Clickability()[0], true);
  EXPECT_EQ(Clickability()[1], false);

  Tap(panel().upgradeCrusherPowerButton);  // 160
  EXPECT_EQ(ui.goldLabel->CountTextValue(), "10");
  EXPECT_EQ(PriceOf(panel().upgradeCrusherPowerButton), "MAX");
  // Leaving switches the bot group back on, and its buttons must then catch up with the gold. Bot
  // quantity was clickable at 350 gold and has to be off at 10, although a button ignores updates
  // while it is inactive.
  Leave(pad);
  // The bot buttons were hidden in their inactive group while the gold fell.
  EXPECT_EQ(Clickability(), (std::vector<bool>{false, false, false, false, false}));
  // The three purchases cost 60 + 120 + 160 = 340, which leaves 10 of the 350 gold.
  EXPECT_EQ(stats->statsState, GameStatsController::StatsState(10, 0, 2, 1, 0, 0, 0));
}

TEST_F(UIController, GoldEarnedWhileAGroupIsHiddenReachesItsButtonsWhenTheyShow) {
  Build(Gold(0));
  ::UpgradeArea& botPad = MakePad(false);
  ::UpgradeArea& crusherPad = MakePad(true);
  Enter(botPad);
  // The crusher group is inactive at this moment, so its buttons cannot take the change directly.
  // They have to be brought up to date when the crusher pad shows them: 100 gold pays 60 and 80
  // but not 120.
  stats->TryChangeGoldCount(100);
  Leave(botPad);
  Enter(crusherPad);
  EXPECT_EQ(Clickability(), (std::vector<bool>{true, false, true, false, false}));
}

TEST_F(UIController, TheLastRowShowsMaxAndNoGoldMakesItClickable) {
  GameStatsController::StatsState saved = Gold(1000000);
  saved.crusherPowerLevel = 2;
  saved.crusherRangeLevel = 1;
  saved.crusherCapacityLevel = 2;
  saved.botQuantityLevel = 1;
  saved.botSpeedLevel = 1;
  Build(saved);
  for (const Ref<UpgradeButton>* button :
       {&panel().upgradeCrusherPowerButton, &panel().upgradeCrusherRangeButton, &panel().upgradeCrusherCapacityButton,
        &panel().upgradeBotQuantityButton, &panel().upgradeBotSpeedButton}) {
    EXPECT_EQ(PriceOf(*button), "MAX");
    EXPECT_TRUE((*button)->IsMaxLevel());
  }
  stats->TryChangeGoldCount(1);
  EXPECT_EQ(Clickability(), (std::vector<bool>{false, false, false, false, false}));
}

TEST_F(UIController, TheBotSpeedButtonNeedsABotInTheRoster) {
  struct Case {
    bool roster;
    int32_t bots;
    bool clickable;
  };
  // The 10000 gold covers both bot prices, which leaves the roster to decide: none, an empty one,
  // then one with a bot. It is created before Build because the flags are read right after the
  // first frame.
  for (const Case& c : {Case{false, 0, false}, Case{true, 0, false}, Case{true, 1, true}}) {
    Restart();
    if (c.roster) engine().CreateObject("Roster").AddComponent<FixedBotRoster>().count = c.bots;
    Build(Gold(10000));
    EXPECT_EQ(Clickable(panel().upgradeBotSpeedButton), c.clickable) << c.roster << " " << c.bots;
    EXPECT_TRUE(Clickable(panel().upgradeBotQuantityButton));
  }
}

TEST_F(UIController, TheNeedUpgradePopupStaysHalfASecondAfterTheLastStop) {
  struct Signal {
    float at;
    bool value;
  };
  struct Check {
    float at;
    bool shown;
  };
  struct Case {
    const char* name;
    std::vector<Signal> signals;
    std::vector<Check> checks;
  };
  // Each stop sets the hide for 0.5 seconds later, and the checks sit on either side of that
  // moment. In the third case the stops at 0.2 and 0.5 put it first at 0.7 and then at 1.0, so the
  // popup is still up at 0.9 and gone at 1.15.
  const std::vector<Case> cases = {
      {"start", {{0.0f, true}}, {{0.05f, true}, {2.0f, true}}},
      {"start then stop", {{0.0f, true}, {0.2f, false}}, {{0.6f, true}, {0.85f, false}, {2.0f, false}}},
      {"a later stop moves the deadline", {{0.0f, true}, {0.2f, false}, {0.5f, false}},
       {{0.9f, true}, {1.15f, false}}},
      {"a start in between cancels the hide", {{0.0f, true}, {0.2f, false}, {0.4f, true}}, {{1.0f, true}, {3.0f, true}}},
      {"a stop after the hide only moves the deadline", {{0.0f, true}, {0.2f, false}, {1.0f, true}, {1.2f, false}},
       {{0.9f, false}, {1.1f, true}, {1.6f, true}, {1.85f, false}}},
  };
  for (const Case& c : cases) {
    Restart();
    Build();
    GameObject& popup = *controller().levelPanel.needUpgradePopup.get();
    const float start = Time::time();
    size_t next = 0;
    for (const Check& check : c.checks) {
      // Replays the signals against engine time, one frame per turn. The position in the list
      // carries over from check to check, so a signal goes out once. Signals must be listed in
      // time order, because a later one waits behind an earlier one.
      while (Time::time() - start < check.at) {
        while (next < c.signals.size() && Time::time() - start >= c.signals[next].at) {
          EventController::TriggerEvent(ObservedEventType::InsufficientLevelInteractionCommenced, c.signals[next].value);
          ++next;
        }
        StepFrames(1);
      }
      EXPECT_EQ(popup.activeSelf(), check.shown) << c.name << " at " << check.at;
    }
  }
}

TEST_F(UIController, LevelProgressFillsTheBarAndSlidesTheNextLevelButtonInAtItsThreshold) {
  engine().BeginBuild();
  auto& next = engine().CreateObject("NextLevel").AddComponent<RecordingNextLevelButton>();
  engine().EndBuild();
  stats = &MakeStats(engine());
  ui = BuildLevelSceneUi(engine(), settings);
  // The recording button takes its place before the first frame, so that the instant slide out on
  // that frame is recorded. Build cannot be used here because it steps the frame itself.
  controller().levelPanel.nextLevelButtonController = &next;
  StepFrames(1);
  EXPECT_EQ(next.toggles, Lines{"out instant"});

  struct Case {
    float completion;
    Lines toggles;
  };
  // The threshold includes its own value: 0.9 slides the button in and 0.89 moves nothing. The
  // list is cleared before each event, so the last case shows that progress past the threshold
  // asks for the slide again.
  for (const Case& c : {Case{0.25f, {}}, Case{0.89f, {}}, Case{0.9f, {"in 1"}}, Case{1.0f, {"in 1"}}}) {
    next.toggles.clear();
    EventController::TriggerEvent(ObservedEventType::LevelProgressChanged, c.completion);
    EXPECT_FLOAT_EQ(controller().levelPanel.levelProgressBar->fillImage->fillAmount(), c.completion);
    EXPECT_EQ(next.toggles, c.toggles) << c.completion;
  }
}

TEST_F(UIController, TheWinPanelAppearsAfterItsDelayWithTheGold) {
  settings.winAppearanceDelay = 1.0f;
  settings.winTransitionTime = 0.5f;
  Build(Gold(1234));
  const WinPanel& win = controller().winPanel;
  EventController::TriggerEvent(ObservedEventType::LevelWon, LevelWonData(true));
  // Times add up from the win: 0.9 is short of the 1.0 delay, 1.1 is 0.1 into the 0.5 fade, and
  // 1.6 is past its end at 1.5.
  StepSeconds(0.9f);
  EXPECT_TRUE(Hidden(win.self));
  EXPECT_TRUE(Shown(controller().levelPanel.self));

  StepSeconds(0.2f);
  EXPECT_TRUE(Shown(win.self));
  EXPECT_EQ(win.totalMoneyText->text(), "1234");
  EXPECT_TRUE(Hidden(controller().levelPanel.self));
  EXPECT_TRUE(Hidden(controller().joystickPanel.self));
  EXPECT_FALSE(ui.joystick->gameObject().activeSelf());
  EXPECT_LT(win.childrenCanvasGroup->alpha(), 1.0f);
  // The panel is at full scale while its children still fade in, and the button takes no press
  // until the fade is done.
  EXPECT_FALSE(win.winButton->IsInteractable());

  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(win.childrenCanvasGroup->alpha(), 1.0f);
  EXPECT_TRUE(win.childrenCanvasGroup->interactable());
  EXPECT_TRUE(win.childrenCanvasGroup->blocksRaycasts());
  EXPECT_TRUE(win.winButton->IsInteractable());
}

TEST_F(UIController, TheTutorialHandTapsTheUpgradeButtonAfterItsDelay) {
  struct Case {
    bool isSize;
    const char* button;
  };
  for (const Case& c : {Case{true, "RangeButton"}, Case{false, "CapacityButton"}}) {
    Restart();
    Build();
    CursorHandController& hand = *controller().tutorialPanel.upgradeFingerController.get();
    const Ref<UpgradeButton>& target =
        c.isSize ? panel().upgradeCrusherRangeButton : panel().upgradeCrusherCapacityButton;
    ASSERT_EQ(target->gameObject().name(), c.button);
    ui.canvas->SetScreenSize(540.0f, 960.0f);
    controller().ShowPowerUpgradeTutorialFinger(c.isSize, 0.5f);
    StepSeconds(0.4f);
    EXPECT_FALSE(hand.IsShown()) << c.button;
    StepSeconds(0.2f);
    ASSERT_TRUE(hand.IsShown()) << c.button;
    // The offset counts at half size, in step with the 540 x 960 screen set above, so a hand
    // placed with the full offset would miss.
    const Vector3 expected = target->transform().position() + hand.FingerOffset() * 0.5f;
    EXPECT_NEAR(hand.transform().position().x, expected.x, 1e-3f) << c.button;
    EXPECT_NEAR(hand.transform().position().y, expected.y, 1e-3f) << c.button;
    StepSeconds(1.5f);
    EXPECT_FALSE(hand.IsShown()) << c.button;
  }
}

// ---- the win button's scene change --------------------------------------------------------------------

// A build list of `count` scenes, each with the level UI; the test plays scene `from` to its win.
class UIControllerWinButton : public EngineTest {
 protected:
  void MakeBuildList(int count) {
    for (int i = 0; i < count; ++i) {
      // The builder runs when its scene is loaded, so it captures nothing and asks for
      // Engine::Current(). Delay and transition add up to 0.2 seconds, which the 0.3 second waits
      // in the tests cover.
      engine().scenes().AddToBuildList("Scene" + std::to_string(i), [] {
        MakeStats(Engine::Current(), Gold(42));
        LevelSceneUiSettings fast;
        fast.winAppearanceDelay = 0.1f;
        fast.winTransitionTime = 0.1f;
        BuildLevelSceneUi(Engine::Current(), fast);
      });
    }
  }
  // Loads `from`, wins, presses the win button; gives the build index loaded after.
  int WinFrom(int from, uint32_t seed) {
    engine().scenes().LoadScene(from);
    StepFrames(2);
    EventController::TriggerEvent(ObservedEventType::LevelWon, LevelWonData(true));
    StepSeconds(0.3f);
    ::UIController* ui = FindObjectOfType<::UIController>();
    if (!ui) return -100;
    ui->OnNextStateButtonPressed.Subscribe([this] { lines.push_back("next"); });
    // Seeded right before the tap, so the pick of a random scene depends on the seed and not on
    // numbers drawn while the scene ran.
    Random::InitState(static_cast<int>(seed));
    ui::TapOn(engine(), *ui->winPanel.winButton->gameObject().GetComponent<RectTransform>());
    StepFrames(3);
    return engine().scenes().activeScene().buildIndex;
  }
  Lines lines;
};

TEST_F(UIControllerWinButton, LoadsTheNextSceneBelowTheLastAndARandomLevelSceneFromThere) {
  struct Case {
    int count;
    int from;
    std::set<int> reached;  // over many seeds
  };
  // With 6 scenes, index 4 is the highest one reached: 1 and 3 go on to the next, while 4 and 5
  // draw from 1 to 4, so scene 4 may come up again after itself. Lists of 3 and 2 leave index 1 as
  // the only choice.
  const std::vector<Case> cases = {
      {6, 1, {2}}, {6, 3, {4}}, {6, 4, {1, 2, 3, 4}}, {6, 5, {1, 2, 3, 4}}, {3, 1, {1}}, {2, 1, {1}},
  };
  for (const Case& c : cases) {
    Restart();
    MakeBuildList(c.count);
    std::set<int> reached;
    for (uint32_t seed = 0; seed < 40; ++seed) reached.insert(WinFrom(c.from, seed));
    EXPECT_EQ(reached, c.reached) << c.count << " scenes, from " << c.from;
  }
}

TEST_F(UIControllerWinButton, PressingRaisesTheNotificationClearsTheBusAndRestoresThePanels) {
  MakeBuildList(4);
  engine().scenes().LoadScene(1);
  StepFrames(2);
  ::UIController& ui = *FindObjectOfType<::UIController>();
  ui.OnNextStateButtonPressed.Subscribe([this] { lines.push_back("next"); });
  EventController::TriggerEvent(ObservedEventType::LevelWon, LevelWonData(true));
  StepSeconds(0.3f);
  // Added after the win has been announced, so it could record only a later event. The press must
  // drop it, which the second LevelWon below checks.
  EventController::AddListener(ObservedEventType::LevelWon,
                               Ovek_EventHandler::HandlerType([this](const std::any&) { lines.push_back("won"); }));
  // Raised directly instead of tapped, so the checks up to the frame step see what the press does
  // at once, before the next scene is looked at.
  ui.winPanel.winButton->onClick.Raise();
  EXPECT_EQ(lines, Lines{"next"});
  EXPECT_TRUE(Shown(ui.levelPanel.self));
  EXPECT_TRUE(Shown(ui.joystickPanel.self));
  EXPECT_TRUE(ui.joystickPanel.joystick->gameObject().activeSelf());
  EXPECT_TRUE(Hidden(ui.winPanel.self));
  EventController::TriggerEvent(ObservedEventType::LevelWon, LevelWonData(true));
  EXPECT_EQ(lines, Lines{"next"});
  StepFrames(1);
  EXPECT_EQ(engine().scenes().activeScene().buildIndex, 2);
}

TEST(UIControllerNextLevelBuildIndex, FollowsTheBuildListRule) {
  struct Case {
    int32_t from;
    int32_t count;
    int32_t low;
    int32_t high;  // the result lies in low .. high
  };
  // Below count - 2 the result is from + 1; from there on it lies in 1 .. count - 2, so with 5
  // scenes 2 gives 3, and 3 gives 1 to 3. A list of 2 still gives 1, and shorter lists give -1.
  // The largest int32 must land in the random range, since adding one to it would overflow.
  const std::vector<Case> cases = {
      {0, 5, 1, 1},  {2, 5, 3, 3},   {3, 5, 1, 3},   {4, 5, 1, 3},  {-1, 5, 0, 0},
      {1, 2, 1, 1},  {0, 1, -1, -1}, {0, 0, -1, -1}, {std::numeric_limits<int32_t>::max(), 5, 1, 3},
  };
  for (const Case& c : cases) {
    for (int seed = 0; seed < 20; ++seed) {
      Random::InitState(seed);
      const int32_t index = ::UIController::NextLevelBuildIndex(c.from, c.count);
      EXPECT_GE(index, c.low) << c.from << " of " << c.count;
      EXPECT_LE(index, c.high) << c.from << " of " << c.count;
    }
  }
}

}  // namespace
