/*
 * Checks how the loader scene turns the saved quarry level into the scene to open. The index
 * arithmetic is tested alone first, then through a real build list in which the loader is scene 0
 * and the levels follow it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "game/framework/tools/PlayerPrefsWrapper.h"
#include "game/quarry/LoaderLevelGame.h"
#include "tests/support/EngineTest.h"

namespace {

using Ovek_Framework::Tools::PlayerPrefsWrapper;

class LoaderLevelGame : public EngineTest {
 protected:
  // A build list of the loader and `levels` empty level scenes.
  void MakeBuildList(int levels) {
    // The leading :: picks the game's component, because inside this namespace the plain name
    // means the fixture.
    engine().scenes().AddToBuildList("Loader", [] { CreateGameObject("Loader").AddComponent<::LoaderLevelGame>(); });
    for (int n = 1; n <= levels; ++n) engine().scenes().AddToBuildList("Level" + std::to_string(n), [] {});
  }
};

TEST_F(LoaderLevelGame, SceneIndexIsLevelPlusOneCappedToTheBuild) {
  struct Case {
    int32_t level, scenes, index;
  };
  // With 12 scenes the valid results are 1 to 11: level 3 gives 4, level 15 is capped to 11 and
  // level -4 raised to 1. The largest int must be capped without overflowing on the plus one.
  // Fewer than two scenes means no level exists, hence -1.
  for (const Case& c : {Case{3, 12, 4}, Case{15, 12, 11}, Case{0, 12, 1}, Case{10, 12, 11}, Case{-4, 12, 1},
                        Case{2147483647, 12, 11}, Case{0, 2, 1}, Case{0, 1, -1}, Case{0, 0, -1}}) {
    EXPECT_EQ(::LoaderLevelGame::SceneIndexFor(c.level, c.scenes), c.index)
        << "level " << c.level << ", scenes " << c.scenes;
  }
}

TEST_F(LoaderLevelGame, FirstFrameLoadsTheSavedLevelsScene) {
  struct Case {
    const char* saved;
    std::string scene;
  };
  // Four levels and the loader make five scenes, so level 40 is capped to index 4, "Level4".
  for (const Case& c : {Case{R"({"depth":1,"level":2})", "Level3"}, Case{"", "Level1"}, Case{"garbage", "Level1"},
                        Case{R"({"depth":0,"level":40})", "Level4"}}) {
    SCOPED_TRACE(c.saved);
    MakeBuildList(4);
    PlayerPrefsWrapper::SetString(::LoaderLevelGame::QUARRY_CONTROLLER_STATE_PREFS_KEY, c.saved);
    ASSERT_TRUE(engine().scenes().LoadScene(0));
    StepFrames(3);
    EXPECT_EQ(engine().scenes().activeScene().name, c.scene);
    Restart();
  }
}

TEST_F(LoaderLevelGame, ABuildWithoutLevelScenesStaysInTheLoader) {
  MakeBuildList(0);
  ASSERT_TRUE(engine().scenes().LoadScene(0));
  StepFrames(3);
  EXPECT_EQ(engine().scenes().activeScene().name, "Loader");
  EXPECT_TRUE(logCapture().ContainsSubstring("no level scene"));
}

}  // namespace
