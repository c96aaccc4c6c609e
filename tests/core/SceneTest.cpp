/*
 * Checks that scene changes wait for the end of the frame, which objects survive them, and how
 * unknown scenes are refused. The fixture registers three scenes whose builders create recorders
 * on one journal, so create and destroy entries show the handover from scene to scene.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "engine/core/Engine.h"
#include "tests/core/Recorder.h"
#include "tests/support/EngineTest.h"

using ::testing::ElementsAre;

class CoreScenes : public EngineTest {
 protected:
  void SetUp() override {
    engine().scenes().AddToBuildList("Loader", [this] {
      GameObject& keeper = engine().CreateObject("Keeper");
      keeper.AddComponent<Recorder>(journal, "keeper");
      // Takes the object out of the scene's fate: it gets no destroy call in either of the later
      // loads.
      engine().DontDestroyOnLoad(keeper);
      engine().CreateObject("LoaderOnly").AddComponent<Recorder>(journal, "loader");
    });
    engine().scenes().AddToBuildList("Level1", [this] {
      engine().CreateObject("Level").AddComponent<Recorder>(journal, "level");
    });
    // Registered by name only, so it can be loaded but has build index -1 and is not counted among
    // the build settings.
    engine().scenes().AddScene("BonusLevel", [this] {
      engine().CreateObject("Bonus").AddComponent<Recorder>(journal, "bonus");
    });
  }
  Journal journal;
};

TEST_F(CoreScenes, LoadHappensAtTheEndOfTheFrameAndKeptObjectsSurvive) {
  ASSERT_TRUE(engine().scenes().LoadScene(0));
  EXPECT_TRUE(journal.empty());
  StepFrames(1);
  EXPECT_EQ(engine().scenes().activeScene().name, "Loader");
  journal.clear();

  engine().scenes().LoadScene(1);
  engine().Step(0.02f);
  // Old objects still finish their late update, then they are destroyed, and only then does the
  // new scene's builder run.
  EXPECT_THAT(Only(journal, {"destroy", "create", "late"}),
              ElementsAre("keeper:late", "loader:late", "loader:destroy", "level:create"));
  EXPECT_EQ(engine().scenes().activeScene().buildIndex, 1);
  EXPECT_NE(FindObjectOfType<Recorder>(), nullptr);
  journal.clear();

  ASSERT_TRUE(engine().scenes().LoadScene("BonusLevel"));
  StepFrames(1);
  EXPECT_EQ(engine().scenes().activeScene().buildIndex, -1);
  EXPECT_THAT(Only(journal, {"destroy", "create"}), ElementsAre("level:destroy", "bonus:create"));
  auto all = FindObjectsOfType<Recorder>();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]->label(), "keeper");
}

// Refusal covers an index past the list and an unknown name alike. Neither leaves a load pending,
// so the current scene would stay.
TEST_F(CoreScenes, UnknownScenesAreRefusedWithAnErrorLine) {
  EXPECT_FALSE(engine().scenes().LoadScene(7));
  EXPECT_FALSE(engine().scenes().LoadScene("Nowhere"));
  EXPECT_FALSE(engine().scenes().loadPending());
  EXPECT_TRUE(logCapture().ContainsSubstring("not in the build list"));
  EXPECT_TRUE(logCapture().ContainsSubstring("'Nowhere' is not known"));
  EXPECT_EQ(engine().scenes().sceneCountInBuildSettings(), 2);
}
