#include <gtest/gtest.h>

#include <any>
#include <string>

#include <fmt/format.h>

#include "content/Autopilot.h"
#include "content/Scenes.h"
#include "engine/core/Engine.h"
#include "game/crusher/Player.h"
#include "game/crusher/cars/CarUpgradeController.h"
#include "game/economy/GameStatsController.h"
#include "game/economy/UpgradeValueStorage.h"
#include "game/framework/events/EventController.h"
#include "game/framework/tools/PlayerPrefsWrapper.h"
#include "game/quarry/CurrentLevelController.h"
#include "game/stack/StackController.h"
#include "game/stack/StackItem.h"
#include "game/stack/ThresherController.h"
#include "tests/support/EngineTest.h"

namespace {

using Ovek_Framework::Events::EventController;
using Ovek_Framework::Events::ObservedEventType;
using Ovek_Framework::Events::Ovek_EventHandler;
using Ovek_Framework::Tools::PlayerPrefsWrapper;

class MiningLoop : public EngineTest {
 protected:
  // Starts the game from its loader, which loads the saved level's scene, and watches it.
  void StartGame() {
    RegisterScenes(engine());
    ASSERT_TRUE(engine().scenes().LoadScene(0));
    ASSERT_TRUE(test().StepUntil([this] { return engine().FindObjectOfType<CurrentLevelController>() != nullptr; },
                                 1.0f));
    level = engine().FindObjectOfType<CurrentLevelController>();
    StepFrames(1);  // the car set shows the car of the saved range level on its first frame
    const CarUpgradeController::UpgradableCarData* car =
        engine().FindObjectOfType<CarUpgradeController>()->CurrentCrusherCarData();
    ASSERT_TRUE(car);
    stack = car->stackController;
    thresher = engine().FindObjectOfType<ThresherController>();
    layersCleared = wins = pickedUp = paid = 0;
    lastCount = stack->Count();
    EventController::AddListener(ObservedEventType::QuarryLevelCleared,
                                 Ovek_EventHandler::HandlerType([this](const std::any&) { ++layersCleared; }));
    EventController::AddListener(ObservedEventType::LevelWon,
                                 Ovek_EventHandler::HandlerType([this](const std::any&) { ++wins; }));
    stack->OnStackItemCountChanged.Subscribe([this](int32_t count, int32_t) {
      if (count > lastCount) pickedUp += count - lastCount;
      lastCount = count;
    });
    thresher->OnItemProcessed.Subscribe([this](int32_t gold) { paid += gold; });
  }

  // Steps frames with the autopilot at the stick until `done` or `maxSeconds` of game time.
  template <class Done>
  bool Play(Autopilot& pilot, Done done, float maxSeconds) {
    return test().StepUntil(
        [&] {
          if (done()) return true;
          pilot.Update();
          return false;
        },
        maxSeconds);
  }

  int32_t Gold() { return GameStatsController::Instance().GoldCount(); }

  std::string Progress() {
    if (!level || !stack) return fmt::format("scene changed, gold {}, at {:.0f} s", Gold(), engine().clock().time);
    return fmt::format("layer {}, standing {}, gold {}, stack {}, picked up {}, paid {}, at {:.0f} s",
                       level->GetCurrentLevel(), level->BlocksOfLayer(level->GetCurrentLevel()).size(), Gold(),
                       stack->Count(), pickedUp, paid, engine().clock().time);
  }

  Ref<CurrentLevelController> level;
  Ref<StackController> stack;
  Ref<ThresherController> thresher;
  int layersCleared = 0;
  int wins = 0;
  int pickedUp = 0;
  int lastCount = 0;
  int paid = 0;
};

// Gold spent on the upgrades bought so far: the prices of every level below each stat's level.
int64_t SpentOnUpgrades() {
  const GameStatsController& stats = GameStatsController::Instance();
  int64_t spent = 0;
  for (GameStatType stat : {GameStatType::CrusherPower, GameStatType::CrusherRange, GameStatType::CrusherCapacity,
                            GameStatType::BotQuantity, GameStatType::BotSpeed}) {
    const UpgradeValueStorage* table = stats.GetStatUpgradeValueStorage(stat);
    for (int32_t level = 0; table && level < stats.GetStatLevel(stat); ++level) {
      spent += static_cast<int64_t>(table->elements[static_cast<size_t>(level)].price);
    }
  }
  return spent;
}

TEST_F(MiningLoop, WinsLevelOneThroughTheScreenAloneBuyingUpgradesOnTheWay) {
  StartGame();
  ASSERT_EQ(level->LayerCount(), 3);
  EXPECT_EQ(level->GetCurrentLevel(), 0);
  EXPECT_EQ(Gold(), 0);

  Autopilot pilot(engine());
  ASSERT_TRUE(Play(pilot, [this] { return wins > 0; }, 600.0f)) << Progress();
  EXPECT_GT(engine().clock().time, 120.0) << "a level takes a few minutes";

  EXPECT_EQ(wins, 1) << Progress();
  EXPECT_EQ(layersCleared, 2);
  EXPECT_GT(pickedUp, 0);
  EXPECT_GT(paid, 0);
  // The gold went to the buttons the autopilot tapped on the crusher pad.
  EXPECT_GT(pilot.upgradeTaps(), 0);
  EXPECT_GT(GameStatsController::Instance().GetStatLevel(GameStatType::CrusherRange) +
                GameStatsController::Instance().GetStatLevel(GameStatType::CrusherPower) +
                GameStatsController::Instance().GetStatLevel(GameStatType::CrusherCapacity),
            0);
  EXPECT_GE(Gold() + SpentOnUpgrades(), paid);
  EXPECT_EQ(PlayerPrefsWrapper::GetString("QuarryControllerState"), R"({"depth":0,"level":1})");
  EXPECT_EQ(PlayerPrefsWrapper::GetString("Blocks_Destroyed"), R"({"destroyedBlockCount":0,"oldDestroyedBlockCount":0})");
  RecordProperty("won", Progress());

  // The win panel's button, tapped once, brings the level scene back for the next level.
  ASSERT_TRUE(Play(pilot, [this] { return !level; }, 10.0f)) << "the win button was not pressed";
  EXPECT_EQ(pilot.winTaps(), 1);
  StepFrames(2);
  EXPECT_EQ(engine().scenes().activeScene().buildIndex, 1);
  auto* next = engine().FindObjectOfType<CurrentLevelController>();
  ASSERT_TRUE(next);
  EXPECT_EQ(next->CurrentLevelIndex(), 1);
  EXPECT_EQ(next->GetCurrentLevel(), 0);
}

TEST_F(MiningLoop, RestartMidLevelKeepsLayerGoldAndStack) {
  StartGame();
  Autopilot pilot(engine());
  // Into the second layer, with gold earned and gems on the car that were not unloaded yet.
  ASSERT_TRUE(Play(pilot, [this] { return layersCleared >= 1 && Gold() > 0 && stack->Count() >= 2 && !stack->IsFull(); },
                   600.0f))
      << Progress();
  const int32_t depth = level->GetCurrentLevel();
  const int32_t gold = Gold();
  const int32_t carried = stack->Count();
  ASSERT_EQ(depth, 1);
  EXPECT_EQ(PlayerPrefsWrapper::GetInt(StackItem::GEM_COUNT_PREFS_KEY), carried);

  Restart();
  StartGame();
  EXPECT_EQ(level->GetCurrentLevel(), depth);
  EXPECT_EQ(Gold(), gold);
  EXPECT_EQ(stack->Count(), 0);
  StepSeconds(0.5f);  // the stack is rebuilt 0.2 s after the car's first frame
  EXPECT_EQ(stack->Count(), carried);
  EXPECT_EQ(PlayerPrefsWrapper::GetInt(StackItem::GEM_COUNT_PREFS_KEY), carried);

  // And the level goes on from there to the win.
  Autopilot again(engine());
  ASSERT_TRUE(Play(again, [this] { return wins > 0; }, 900.0f)) << Progress();
  EXPECT_EQ(layersCleared, 1);
  EXPECT_EQ(PlayerPrefsWrapper::GetString("QuarryControllerState"), R"({"depth":0,"level":1})");
}

}  // namespace
