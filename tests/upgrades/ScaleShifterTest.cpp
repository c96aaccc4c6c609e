/*
 * Runs the scale-shifting component on engine objects and reads back the local scale at chosen
 * times. On a RectTransform the scale swings between the two ends of transitionData, while a plain
 * Transform keeps its own.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/panels/ScaleShifter.h"
#include "tests/support/EngineTest.h"

namespace {

// Shares its name with the component, so the component is written with a leading :: in the tests.
class ScaleShifter : public EngineTest {};

TEST_F(ScaleShifter, BreathesBetweenItsScalesForEver) {
  engine().BeginBuild();
  GameObject& go = engine().CreateObjectWith<RectTransform>("Popup");
  go.AddComponent<::ScaleShifter>().transitionData = {Vector3::one, Vector3(1.2f, 1.4f, 1.0f), 0.5f};
  engine().EndBuild();
  const Transform& t = go.transform();
  for (int cycle = 0; cycle < 3; ++cycle) {
    StepSeconds(0.5f);
    EXPECT_NEAR(t.localScale().x, 1.2f, 0.01f) << cycle;
    // Height travels 0.4 against the width's 0.2, so the same timing error shows twice as large
    // and gets twice the tolerance.
    EXPECT_NEAR(t.localScale().y, 1.4f, 0.02f) << cycle;
    StepSeconds(0.5f);
    EXPECT_NEAR(t.localScale().x, 1.0f, 0.01f) << cycle;
    EXPECT_NEAR(t.localScale().y, 1.0f, 0.02f) << cycle;
  }
}

TEST_F(ScaleShifter, OnAPlainTransformItDoesNothing) {
  GameObject& go = engine().CreateObject("World");
  go.AddComponent<::ScaleShifter>().transitionData = {Vector3::one, Vector3(2.0f, 2.0f, 2.0f), 0.5f};
  StepSeconds(0.5f);
  EXPECT_EQ(go.transform().localScale(), Vector3::one);
}

// The constructor values: no duration, the same scale at both ends.
TEST_F(ScaleShifter, WithItsConstructorValuesLeavesTheElementAtItsScale) {
  GameObject& go = engine().CreateObjectWith<RectTransform>("Popup");
  go.AddComponent<::ScaleShifter>();
  StepFrames(5);
  EXPECT_EQ(go.transform().localScale(), Vector3::one);
}

}  // namespace
