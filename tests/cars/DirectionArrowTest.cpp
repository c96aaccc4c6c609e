/*
 * Checks an arrow that follows its owner and turns towards a target on the ground plane.
 * SetArrowOwner hands the owner on to the ObjectFollow on the same object, SetPointTarget sets
 * what to point at, and the frames that follow update the heading and measure the distance. Within
 * the threshold the arrow hides and raises Disabled, but it keeps its target and goes on
 * measuring.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/math/Quaternion.h"
#include "engine/render/MeshRenderer.h"
#include "game/crusher/camera/ObjectFollow.h"
#include "game/ui/guidance/DirectionArrow.h"
#include "tests/support/EngineTest.h"

namespace {

using Ovek_Framework::ObjectFollow;

class DirectionArrow : public EngineTest {
 protected:
  ::DirectionArrow& MakeArrow(const Vector3& rotationCorrection = Vector3::zero) {
    engine().BeginBuild();
    GameObject& go = engine().CreateObject("DirectionArrow");
    ObjectFollow& follow = go.AddComponent<ObjectFollow>();
    // The arrow sets its own rotation from the target, so the follower must not copy the owner's.
    follow.followRotation = false;
    follow.followSpeed = 50.0f;  // keeps the arrow on its owner from the first step
    GameObject& model = engine().CreateObject("Model", &go.transform());
    model.AddComponent<MeshRenderer>(PrimitiveType::Cube);
    ::DirectionArrow& arrow = go.AddComponent<::DirectionArrow>();
    arrow.rotationCorrection = rotationCorrection;
    engine().EndBuild();
    return arrow;
  }
  Transform& MakePoint(const char* name, const Vector3& position) {
    GameObject& go = engine().CreateObject(name);
    go.transform().SetPosition(position);
    return go.transform();
  }
};

TEST_F(DirectionArrow, StartsHiddenAndShowsUnlessOnTheBonusLevel) {
  ::DirectionArrow& arrow = MakeArrow();
  EXPECT_FALSE(arrow.IsArrowActive());
  arrow.ToggleSelf(true);
  EXPECT_TRUE(arrow.IsArrowActive());
  arrow.ToggleSelf(false);
  EXPECT_FALSE(arrow.IsArrowActive());

  // The flag blocks ToggleSelf but not DisableArrow, which sets the state it is given: true shows
  // the arrow in spite of the name.
  arrow._isBonusLevel = true;
  arrow.ToggleSelf(true);
  EXPECT_FALSE(arrow.IsArrowActive()) << "never on the bonus level";
  arrow.DisableArrow(true);
  EXPECT_TRUE(arrow.IsArrowActive()) << "DisableArrow ignores the bonus flag";
  arrow.DisableArrow(false);
  EXPECT_FALSE(arrow.IsArrowActive());
}

TEST_F(DirectionArrow, OwnerBecomesTheFollowTarget) {
  ::DirectionArrow& arrow = MakeArrow();
  Transform& car = MakePoint("Car", {3.0f, 0.0f, 4.0f});
  // The follow target changes inside this call, while the position needs a frame to catch up.
  arrow.SetArrowOwner(&car);
  EXPECT_EQ(arrow.arrowOwner.get(), &car);
  EXPECT_EQ(arrow.GetComponent<ObjectFollow>()->Target(), &car);
  StepFrames(1);
  EXPECT_EQ(arrow.transform().position(), car.position());
}

TEST_F(DirectionArrow, HeadingPointsAtTheTargetWithAHalfTurnCorrection) {
  struct Case {
    Vector3 target;  // the owner stands at the origin
  };
  // The raw heading points away from the target, and the 180 degree correction turns it round to
  // face it.
  for (const Case& c : {Case{{0.0f, 0.0f, 10.0f}}, Case{{10.0f, 0.0f, 0.0f}}, Case{{-6.0f, -3.0f, -6.0f}},
                        Case{{2.0f, 5.0f, -9.0f}}}) {
    Restart();
    ::DirectionArrow& arrow = MakeArrow({0.0f, 180.0f, 0.0f});
    Transform& car = MakePoint("Car", Vector3::zero);
    arrow.SetArrowOwner(&car);
    arrow.SetPointTarget(&MakePoint("Target", c.target));
    StepFrames(1);
    // Height plays no part in the heading: a target at (2, 5, -9) must give the direction of (2,
    // 0, -9).
    Vector3 flat(c.target.x, 0.0f, c.target.z);
    EXPECT_LT(Vector3::Distance(arrow.transform().forward(), flat.normalized()), 1e-4f)
        << c.target.x << "," << c.target.y << "," << c.target.z;
  }
}

TEST_F(DirectionArrow, CorrectionAnglesAreSubtracted) {
  ::DirectionArrow& arrow = MakeArrow({-30.0f, 90.0f, 10.0f});
  Transform& car = MakePoint("Car", Vector3::zero);
  arrow.SetArrowOwner(&car);
  arrow.SetPointTarget(&MakePoint("Target", {0.0f, 0.0f, -10.0f}));  // raw heading: yaw 0
  StepFrames(1);
  // With a raw heading of zero each correction angle just changes sign: 0 - (-30) = 30, 0 - 90 =
  // -90 and 0 - 10 = -10.
  EXPECT_LT(Quaternion::Angle(arrow.transform().localRotation(), Quaternion::Euler(30.0f, -90.0f, -10.0f)), 1e-2f);
}

TEST_F(DirectionArrow, HidesWithinTheHorizontalThresholdAndRaisesDisabledEveryFrame) {
  struct Case {
    Vector3 target;
    bool near;
  };
  // The distance is taken on x and z: (0.8, 0.8) is about 1.13 away and stays visible though each
  // axis is below 1, while a height difference of 5 does not count.
  for (const Case& c : {Case{{0.9f, -5.0f, 0.0f}, true}, Case{{0.0f, 5.0f, -0.6f}, true},
                        Case{{1.1f, -5.0f, 0.0f}, false}, Case{{0.8f, 0.0f, 0.8f}, false}}) {
    Restart();
    ::DirectionArrow& arrow = MakeArrow();
    Transform& car = MakePoint("Car", Vector3::zero);
    arrow.SetArrowOwner(&car);
    int disabled = 0;
    arrow.Disabled += Multicast<>::HandlerType([&disabled] { ++disabled; });
    arrow.SetPointTarget(&MakePoint("Target", c.target));
    arrow.ToggleSelf(true);
    StepFrames(1);
    EXPECT_EQ(arrow.IsArrowActive(), !c.near) << c.target.x << "," << c.target.z;
    EXPECT_EQ(disabled, c.near ? 1 : 0);
    StepFrames(4);
    // One raise from the first frame and four more make 5, so hiding the arrow must not stop its
    // updates.
    EXPECT_EQ(disabled, c.near ? 5 : 0) << "raised again on every frame while near, although hidden";
    EXPECT_EQ(arrow.PointingTarget() != nullptr, true) << "the target is kept";
  }
}

TEST_F(DirectionArrow, DestroyedTargetCountsAsNone) {
  ::DirectionArrow& arrow = MakeArrow();
  Transform& car = MakePoint("Car", Vector3::zero);
  arrow.SetArrowOwner(&car);
  int disabled = 0;
  arrow.Disabled += Multicast<>::HandlerType([&disabled] { ++disabled; });
  Transform& target = MakePoint("Target", {0.5f, 0.0f, 0.0f});
  arrow.SetPointTarget(&target);
  StepFrames(1);
  EXPECT_EQ(disabled, 1);
  Destroy(&target.gameObject());
  StepFrames(3);
  // Destroy takes effect after the next frame's update, so the first of the three frames adds one
  // raise, 1 + 1 = 2, and the other two add none.
  EXPECT_EQ(disabled, 2) << "the frame of the destruction still saw it";
  EXPECT_EQ(arrow.PointingTarget(), nullptr);
}

TEST_F(DirectionArrow, NewTargetIsLogged) {
  ::DirectionArrow& arrow = MakeArrow();
  arrow.SetPointTarget(&MakePoint("Deposit", {5.0f, 0.0f, 5.0f}));
  EXPECT_TRUE(logCapture().Contains("??????? ????Deposit (Transform)"));
}

TEST_F(DirectionArrow, WithoutAnOwnerOnlyTheProximityRuns) {
  ::DirectionArrow& arrow = MakeArrow();
  int disabled = 0;
  arrow.Disabled += Multicast<>::HandlerType([&disabled] { ++disabled; });
  // Proximity is measured from the arrow's own place, here the origin, so it needs no owner. The
  // heading does, and stays at identity.
  arrow.SetPointTarget(&MakePoint("Target", {0.2f, 0.0f, 0.0f}));
  StepFrames(1);
  EXPECT_EQ(disabled, 1);
  EXPECT_EQ(arrow.transform().localRotation(), Quaternion::identity);
}

}  // namespace
