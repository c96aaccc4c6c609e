/*
 * Checks a guidance arrow that is placed at a point while its pivot bobs between a rest height and
 * a top height. MakeArrow builds the arrow, its pivot and a model, and the tests read the pivot's
 * local height at chosen times. EnableArrow shows the arrow and starts the bob, DisableArrow stops
 * only the bob, and ToggleSelf hides the arrow.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "game/ui/guidance/PointingArrowController.h"
#include "tests/support/EngineTest.h"

namespace {

class PointingArrowController : public EngineTest {
 protected:
  static constexpr float kTop = 1.5f;
  // Seconds for one way, up or down, so a full bob takes 2 * kMove.
  static constexpr float kMove = 0.5f;
  static constexpr float kRest = 0.5f;

  ::PointingArrowController& MakeArrow() {
    engine().BeginBuild();
    GameObject& go = engine().CreateObject("PointingArrow");
    GameObject& pivot = engine().CreateObject("Pivot", &go.transform());
    // The height the pivot has at creation is the one the bob comes back to.
    pivot.transform().SetLocalPosition({0.0f, kRest, 0.0f});
    engine().CreateObject("Model", &pivot.transform()).AddComponent<MeshRenderer>(PrimitiveType::Cube);
    ::PointingArrowController& arrow = go.AddComponent<::PointingArrowController>();
    arrow.arrowPivot = &pivot.transform();
    // The end value is an absolute local height: the pivot peaks at 1.5, not at 0.5 + 1.5.
    arrow.pointTransitionData.endValue = kTop;
    arrow.pointTransitionData.transitionDuration = kMove;
    engine().EndBuild();
    return arrow;
  }
  float PivotHeight(const ::PointingArrowController& arrow) const { return arrow.arrowPivot->localPosition().y; }
};

TEST_F(PointingArrowController, StartsHidden) {
  ::PointingArrowController& arrow = MakeArrow();
  EXPECT_FALSE(arrow.IsArrowActive());
}

TEST_F(PointingArrowController, MovesToThePointAndBobsBetweenRestAndTop) {
  ::PointingArrowController& arrow = MakeArrow();
  arrow.EnableArrow({3.0f, 1.0f, 4.0f});
  EXPECT_TRUE(arrow.IsArrowActive());
  EXPECT_EQ(arrow.transform().position(), Vector3(3.0f, 1.0f, 4.0f));
  const struct {
    float at;
    // Odd multiples of kMove fall on the top and even ones on the rest height. The last mark, at
    // 4.5 s, shows that the bob keeps repeating.
    float height;
  } marks[] = {{kMove, kTop}, {2 * kMove, kRest}, {3 * kMove, kTop}, {4 * kMove, kRest}, {9 * kMove, kTop}};
  float elapsed = 0.0f;
  for (const auto& mark : marks) {
    // The marks are absolute times, so only the difference from the previous one is stepped.
    StepSeconds(mark.at - elapsed);
    elapsed = mark.at;
    EXPECT_NEAR(PivotHeight(arrow), mark.height, 0.02f) << "at " << mark.at << " s";
  }
  StepSeconds(kMove / 2);
  // Halfway through a move the pivot must be clearly between both ends, which rules out jumps from
  // one to the other.
  const float between = PivotHeight(arrow);
  EXPECT_GT(between, kRest + 0.05f);
  EXPECT_LT(between, kTop - 0.05f);
}

TEST_F(PointingArrowController, ZeroPointAnimatesWhereTheArrowStands) {
  ::PointingArrowController& arrow = MakeArrow();
  arrow.transform().SetPosition({7.0f, 0.0f, 7.0f});
  // A zero vector means that no point is given, so the arrow keeps its place. The world origin
  // therefore cannot be passed as a destination.
  arrow.EnableArrow(Vector3::zero);
  EXPECT_TRUE(arrow.IsArrowActive());
  StepSeconds(kMove);
  EXPECT_EQ(arrow.transform().position(), Vector3(7.0f, 0.0f, 7.0f));
  EXPECT_NEAR(PivotHeight(arrow), kTop, 0.02f);
}

TEST_F(PointingArrowController, DisableStopsTheBobAtRestAndLeavesTheArrowShown) {
  ::PointingArrowController& arrow = MakeArrow();
  arrow.EnableArrow({1.0f, 0.0f, 1.0f});
  StepSeconds(kMove / 2);
  arrow.DisableArrow();
  // The pivot is back at rest as soon as the call returns, and the wait that follows shows that no
  // leftover move lifts it again.
  EXPECT_FLOAT_EQ(PivotHeight(arrow), kRest);
  StepSeconds(2 * kMove);
  EXPECT_FLOAT_EQ(PivotHeight(arrow), kRest);
  EXPECT_TRUE(arrow.IsArrowActive());
  arrow.ToggleSelf(false);
  EXPECT_FALSE(arrow.IsArrowActive());
}

TEST_F(PointingArrowController, EnablingAgainRestartsTheBobFromWhereThePivotIs) {
  ::PointingArrowController& arrow = MakeArrow();
  arrow.EnableArrow({1.0f, 0.0f, 1.0f});
  StepSeconds(kMove * 0.5f);
  // The pivot is in mid-bob here. The new move takes a full kMove from that height to the top, but
  // the way down must still end at kRest.
  arrow.EnableArrow({2.0f, 0.0f, 2.0f});
  StepSeconds(kMove);
  EXPECT_NEAR(PivotHeight(arrow), kTop, 0.02f);
  StepSeconds(kMove);
  EXPECT_NEAR(PivotHeight(arrow), kRest, 0.02f) << "back at the creation height, not the mid-bob one";
}

}  // namespace
