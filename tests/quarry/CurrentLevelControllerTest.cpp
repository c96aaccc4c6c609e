/*
 * Follows a quarry through its life: opening the saved layer, counting ground blocks, clearing
 * layers, winning the level and restarting. Tests write saved records as JSON before building the
 * scene, because the controller takes them up while it starts. A journal then notes bus events and
 * the controller's own signal in one list, so the order between them can be checked. Saved records
 * survive Restart, which the restart test needs and the looping tests have to allow for.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "tests/quarry/QuarryTestSupport.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace quarry_test;

// This helper and the next must stay above the fixture. The fixture has the same name as the
// controller, so further down in this namespace the plain name means the fixture.
std::string SavedPosition() { return PlayerPrefsWrapper::GetString(CurrentLevelController::QUARRY_CONTROLLER_STATE_PREFS_KEY); }
std::string SavedProgress() { return PlayerPrefsWrapper::GetString(CurrentLevelController::DESTROYED_BLOCK_COUNT_PREFS_KEY); }

class CurrentLevelController : public EngineTest {
 protected:
  // Subscribes before the first frame and clears the journal after it, so a test sees just the
  // events it causes itself. Saved records have to be in place before this call.
  QuarryScene Build(const QuarrySpec& params = {}) {
    QuarryScene scene = BuildQuarry(engine(), params);
    journal.Listen(ObservedEventType::QuarryLevelCleared, "QuarryLevelCleared");
    journal.Listen(ObservedEventType::LevelWon, "LevelWon");
    journal.Listen(ObservedEventType::BlockDestroyed, "BlockDestroyed");
    scene.controller->LevelUped.Subscribe([this] { journal.Note("LevelUped"); });
    StepFrames(1);
    journal.Clear();
    return scene;
  }

  static bool Destructible(GameObject* layer) {
    for (Transform* child : layer->transform().children()) {
      if (!child->GetComponent<DirtBlock>()->IsDestructible()) return false;
    }
    // Without this check an empty layer would pass as destructible, since the loop would find
    // nothing to object to.
    return layer->transform().childCount() > 0;
  }
  static bool NoneDestructible(GameObject* layer) {
    for (Transform* child : layer->transform().children()) {
      if (child->GetComponent<DirtBlock>()->IsDestructible()) return false;
    }
    return true;
  }

  BusJournal journal;
};

TEST_F(CurrentLevelController, FreshSaveMinesTheTopLayerWithTheNextOneShowingBelow) {
  QuarryScene scene = Build();
  EXPECT_EQ(scene.controller->GetCurrentLevel(), 0);
  EXPECT_EQ(scene.levelText->text(), "LEVEL 1");
  // Three layers of 3 by 3 blocks, which is what the default spec builds.
  EXPECT_EQ(scene.controller->GetTotalBlockCount(), 27);
  EXPECT_EQ(scene.controller->totalBlockCount, 27);

  ASSERT_TRUE(scene.Layer(0)->activeSelf());
  EXPECT_TRUE(Destructible(scene.Layer(0)));
  ASSERT_TRUE(scene.Layer(1)->activeSelf());
  EXPECT_TRUE(NoneDestructible(scene.Layer(1)));
  EXPECT_FALSE(scene.Layer(2)->activeSelf());
}

TEST_F(CurrentLevelController, SavedPositionReopensItsLayerAndShowsTheSavedLevel) {
  // Depth is the zero-based layer and level the zero-based level, so level 4 is shown as "LEVEL
  // 5".
  PlayerPrefsWrapper::SetString("QuarryControllerState", R"({"depth":1,"level":4})");
  QuarryScene scene = Build();
  EXPECT_EQ(scene.controller->GetCurrentLevel(), 1);
  EXPECT_EQ(scene.controller->CurrentLevelIndex(), 4);
  EXPECT_EQ(scene.generator->level, 4);
  EXPECT_EQ(scene.levelText->text(), "LEVEL 5");
  EXPECT_FALSE(scene.Layer(0)->activeSelf());
  EXPECT_TRUE(scene.Layer(1)->activeSelf());
  EXPECT_TRUE(Destructible(scene.Layer(1)));
  EXPECT_TRUE(scene.Layer(2)->activeSelf());
  EXPECT_TRUE(NoneDestructible(scene.Layer(2)));
  // The container's planes above the saved layer are gone, so vehicles stand on plane 1.
  EXPECT_FALSE(scene.planes[0]->activeSelf());
  EXPECT_TRUE(scene.planes[1]->activeSelf());
}

TEST_F(CurrentLevelController, UnreadableRecordsGiveAFreshStart) {
  // Four ways to fail: no text, text that is not JSON, JSON that is not an object, and an object
  // with a field of the wrong type. Each must give default records for both position and progress.
  for (const char* text : {"", "not json", "[1,2]", R"({"depth":"two"})"}) {
    SCOPED_TRACE(text);
    PlayerPrefsWrapper::SetString("QuarryControllerState", text);
    PlayerPrefsWrapper::SetString("Blocks_Destroyed", text);
    QuarryScene scene = Build();
    EXPECT_EQ(scene.controller->quarryControllerState, QuarryControllerState{});
    EXPECT_EQ(scene.controller->progressControllerState, LevelProgressControllerState{});
    Restart();
  }
}

TEST_F(CurrentLevelController, ASavedDepthBeyondTheQuarryMinesItsLastLayer) {
  // The quarry has layers 0 to 2, so depth 7 is brought back to 2, with a log entry.
  PlayerPrefsWrapper::SetString("QuarryControllerState", R"({"depth":7,"level":0})");
  QuarryScene scene = Build();
  EXPECT_EQ(scene.controller->GetCurrentLevel(), 2);
  EXPECT_TRUE(Destructible(scene.Layer(2)));
  EXPECT_TRUE(logCapture().ContainsSubstring("saved depth 7 is outside"));
  GrindCurrentLayer(*scene.controller, 9);
  // Entries 0 to 7 are the first eight blocks. The ninth block wins the level before it is itself
  // announced, so the win stands at index 8.
  EXPECT_EQ(journal.lines()[8], "LevelWon:true");
}

TEST_F(CurrentLevelController, LayerClearRaisesClearedThenLevelUpedThenBlockDestroyedAndSaves) {
  QuarryScene scene = Build();
  GrindCurrentLayer(*scene.controller, 8);
  EXPECT_EQ(journal.lines(), std::vector<std::string>(8, "BlockDestroyed"));
  EXPECT_EQ(scene.controller->GetCurrentLevel(), 0);
  journal.Clear();

  // 1 of 9 left is 11 %: only the last block clears the layer.
  GrindCurrentLayer(*scene.controller, 1);
  EXPECT_EQ(journal.lines(), (std::vector<std::string>{"QuarryLevelCleared:1,9", "LevelUped", "BlockDestroyed"}));
  EXPECT_EQ(scene.controller->GetCurrentLevel(), 1);
  EXPECT_TRUE(logCapture().Contains("NEXT BLOCK LEVEL"));
  // The save came with the clear, before the last block was counted.
  EXPECT_EQ(SavedPosition(), R"({"depth":1,"level":0})");
  // The old count already covers the full layer of nine, while the running count still lacks the
  // block that triggered the clear.
  EXPECT_EQ(SavedProgress(), R"({"destroyedBlockCount":8,"oldDestroyedBlockCount":9})");
  EXPECT_EQ(scene.controller->progressControllerState.destroyedBlockCount, 9);

  EXPECT_FALSE(scene.Layer(0)->activeSelf());
  EXPECT_TRUE(Destructible(scene.Layer(1)));
  EXPECT_TRUE(scene.Layer(2)->activeSelf());
  EXPECT_FALSE(scene.planes[0]->activeSelf());
  EXPECT_TRUE(scene.planes[1]->activeSelf());
}

TEST_F(CurrentLevelController, ClearingThresholdIsBelowOnePercentOfTheLayer) {
  struct Case {
    int32_t x, z;
    size_t clearedAfter;
  };
  // 150 blocks: 1 left is 0.67 %; 100 blocks: 1 left is exactly 1 %, not below.
  for (const Case& c : {Case{15, 10, 149}, Case{10, 10, 100}, Case{1, 1, 1}}) {
    SCOPED_TRACE(c.x * c.z);
    QuarryScene scene = Build({.xCells = c.x, .zCells = c.z, .layers = 2});
    // One block short of the threshold must leave the layer open. For the 1 by 1 layer this grinds
    // nothing.
    GrindCurrentLayer(*scene.controller, c.clearedAfter - 1);
    EXPECT_EQ(scene.controller->GetCurrentLevel(), 0);
    GrindCurrentLayer(*scene.controller, 1);
    EXPECT_EQ(scene.controller->GetCurrentLevel(), 1);
    Restart();
    // The clear saved depth 1 and Restart keeps saved records, so without this the next case would
    // open on its second layer.
    PlayerPrefsWrapper::DeleteKey("QuarryControllerState");
  }
}

TEST_F(CurrentLevelController, LeftoverBlocksOfAClearedLayerAreAnnouncedAsLeavingPlay) {
  QuarryScene scene = Build({.xCells = 15, .zCells = 10, .layers = 2});
  // Leaves two of 150 blocks, or 1.33 %, which is still not below the threshold. Grinding one more
  // leaves 0.67 % and clears the layer with one block standing.
  GrindCurrentLayer(*scene.controller, 148);
  // Taken from the end of the list, on the expectation that the next grind removes a different
  // block.
  Block* leftover = scene.controller->BlocksOfLayer(0).back().get();
  int disabled = 0;
  leftover->GetDirtBlock()->OnItemDisabled.Subscribe([&disabled] { ++disabled; });
  journal.Clear();
  GrindCurrentLayer(*scene.controller, 1);
  EXPECT_EQ(scene.controller->GetCurrentLevel(), 1);
  EXPECT_EQ(disabled, 1);
  // It went with its layer and was not counted as destroyed.
  EXPECT_FALSE(leftover->gameObject().activeInHierarchy());
  EXPECT_EQ(std::count(journal.lines().begin(), journal.lines().end(), "BlockDestroyed"), 1);
  EXPECT_EQ(scene.controller->progressControllerState.destroyedBlockCount, 149);
}

TEST_F(CurrentLevelController, LastLayerWinsOnceDeactivatesAllAndAdvancesTheLevel) {
  PlayerPrefsWrapper::SetString("QuarryControllerState", R"({"depth":2,"level":3})");
  // Two cleared layers of nine make 18, matching the saved depth of 2, so nine more blocks finish
  // the level.
  PlayerPrefsWrapper::SetString("Blocks_Destroyed", R"({"destroyedBlockCount":18,"oldDestroyedBlockCount":18})");
  QuarryScene scene = Build();
  GrindCurrentLayer(*scene.controller, 9);
  EXPECT_EQ(std::count(journal.lines().begin(), journal.lines().end(), "LevelWon:true"), 1);
  EXPECT_EQ(journal.lines().back(), "BlockDestroyed");
  // The last layer raises the win in place of the layer-cleared event.
  EXPECT_EQ(std::count(journal.lines().begin(), journal.lines().end(), "QuarryLevelCleared:3,9"), 0);
  for (int k = 0; k < 3; ++k) EXPECT_FALSE(scene.Layer(k)->activeSelf()) << k;
  EXPECT_EQ(SavedPosition(), R"({"depth":0,"level":4})");
  EXPECT_EQ(SavedProgress(), R"({"destroyedBlockCount":0,"oldDestroyedBlockCount":0})");
  // The block counted after the win goes into the fresh record, unsaved.
  EXPECT_EQ(scene.controller->progressControllerState.destroyedBlockCount, 1);
  EXPECT_EQ(scene.controller->GetNextAvailableBlock(), nullptr);
  EXPECT_EQ(scene.container->GetBlock(scene.controller->transform()), nullptr);
}

TEST_F(CurrentLevelController, ProgressIsDestroyedOverTotalAndPublishedOnTheFirstFrame) {
  PlayerPrefsWrapper::SetString("Blocks_Destroyed", R"({"destroyedBlockCount":3,"oldDestroyedBlockCount":0})");
  // Does not use Build, which clears the journal after the first frame and would throw away the
  // very event checked here.
  QuarryScene scene = BuildQuarry(engine(), {});
  journal.Listen(ObservedEventType::LevelProgressChanged, "Progress");
  StepFrames(1);
  EXPECT_EQ(journal.lines(), std::vector<std::string>{"Progress:0.1111"});  // 3 / 27
  // Moves the clock on, so that a lastInteractionTime left over from the start would differ from
  // the current time.
  StepSeconds(1.0f);
  GrindCurrentLayer(*scene.controller, 2);
  EXPECT_EQ(journal.lines().back(), "Progress:0.1852");  // 5 / 27
  // Counts the two blocks ground in this run and leaves out the three from the save, whereas the
  // overall progress includes both.
  EXPECT_EQ(scene.controller->currentLevelBlockCount, 2);
  EXPECT_FLOAT_EQ(scene.controller->lastInteractionTime, Time::time());
  EXPECT_FLOAT_EQ(scene.controller->GetCurrentLevelCompletionRate(), 2.0f / 9.0f);
}

TEST_F(CurrentLevelController, RestartBringsBackTheBlocksOfTheUnfinishedLayer) {
  {
    QuarryScene scene = Build();
    GrindCurrentLayer(*scene.controller, 9);  // layer 0 cleared and saved
    GrindCurrentLayer(*scene.controller, 4);  // four of layer 1, not saved
  }
  Restart();
  QuarryScene scene = Build();
  EXPECT_EQ(scene.controller->GetCurrentLevel(), 1);
  // Saving happens on a layer clear, so the four blocks ground afterwards are forgotten and the
  // layer returns with all nine.
  EXPECT_EQ(scene.controller->BlocksOfLayer(1).size(), 9u);
  EXPECT_TRUE(Destructible(scene.Layer(1)));
  EXPECT_EQ(scene.controller->progressControllerState.oldDestroyedBlockCount, 9);
}

TEST_F(CurrentLevelController, OnlyTheCurrentLayersBlocksAreCounted) {
  QuarryScene scene = Build();
  // A block of the next layer, not destructible and not subscribed, taken out of play anyway.
  Block* below = scene.Layer(1)->transform().GetChild(0)->GetComponent<Block>();
  below->GetDirtBlock()->TryDisableSelf();
  EXPECT_TRUE(journal.lines().empty());
  // A current-layer block reported twice counts once.
  Block* current = scene.controller->BlocksOfLayer(0).front().get();
  Grind(*current);
  // Reports the same block again by hand. It has already left the layer's list, so neither the
  // journal nor the list may change.
  scene.controller->DestructionBlock(current->GetDirtBlock());
  EXPECT_EQ(journal.lines(), std::vector<std::string>{"BlockDestroyed"});
  EXPECT_EQ(scene.controller->BlocksOfLayer(0).size(), 8u);
}

TEST_F(CurrentLevelController, NextAvailableBlockSkipsInactiveBlocks) {
  QuarryScene scene = Build();
  const auto& standing = scene.controller->BlocksOfLayer(0);
  Block* first = standing[0].get();
  Block* second = standing[1].get();
  EXPECT_EQ(scene.controller->GetNextAvailableBlock(), first);
  first->gameObject().SetActive(false);
  EXPECT_EQ(scene.controller->GetNextAvailableBlock(), second);
}

TEST_F(CurrentLevelController, LevelIndexStopsAtTheLargestInt) {
  PlayerPrefsWrapper::SetString("QuarryControllerState",
                                fmt::format(R"({{"depth":2,"level":{}}})", std::numeric_limits<int32_t>::max()));
  QuarryScene scene = Build();
  GrindCurrentLayer(*scene.controller, 9);
  EXPECT_EQ(scene.controller->CurrentLevelIndex(), std::numeric_limits<int32_t>::max());
  // The label shows the index plus one, which no longer fits a 32-bit int, so the sum has to be
  // made in a wider type.
  EXPECT_EQ(scene.levelText->text(), "LEVEL 2147483648");
}

}  // namespace
