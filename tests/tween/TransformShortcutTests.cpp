/*
 * Checks the ready-made tweens for moving, jumping, turning, scaling, punching and shaking a
 * Transform. Plain moves are compared with exact end values, often read in the space the tween did
 * not write in. Punches and shakes have no simple value midway, so those tests watch every frame,
 * record the extremes and require an exact or near-exact return to the start. Objects often start
 * away from zero, so that returning to the start differs from returning to zero.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/tween/TransformTweens.h"
#include "tests/tween/TweenTestSupport.h"

namespace {
// Compares orientations by the angle between them, because one orientation can be written as many
// Euler triples, such as 270 and -90 degrees.
float AngleTo(const Quaternion& q, const Vector3& euler) {
  return Quaternion::Angle(q, Quaternion::Euler(euler));
}
}  // namespace

TEST_F(TweenShortcuts, MoveInWorldOrParentSpace) {
  Transform& parent = MakeObject("Parent", Vector3(10, 0, 0));
  Transform& world = MakeObject("World", Vector3(10, 0, 0), &parent);
  Transform& local = MakeObject("Local", Vector3(10, 0, 0), &parent);
  // With the parent at x = 10, the world target 12 is local 2, and the local target 1 below is
  // world 11.
  DoMove(world, Vector3(12, 1, 0), 0.5f);
  DoLocalMove(local, Vector3(1, 0, 3), 0.5f);
  StepSeconds(0.5f);
  EXPECT_EQ(world.localPosition(), Vector3(2, 1, 0));
  EXPECT_EQ(local.position(), Vector3(11, 0, 3));
}

TEST_F(TweenShortcuts, SingleAxisMovesRunSideBySide) {
  Transform& parent = MakeObject("Parent", Vector3(0, 0, 1));
  Transform& t = MakeObject("Thing", Vector3(7, 7, 7), &parent);
  // The three end at different times, so each must write its own axis only or it would drag a
  // finished one back. The local z of 5 plus the parent's 1 gives 6.
  DoMoveX(t, 3.0f, 0.4f);
  DoMoveY(t, 4.0f, 0.3f);
  DoLocalMoveZ(t, 5.0f, 0.5f);
  StepSeconds(0.5f);
  EXPECT_EQ(t.position(), Vector3(3, 4, 6));
}

TEST_F(TweenShortcuts, RelativeMoveAddsToTheStart) {
  Transform& t = MakeObject("Thing", Vector3(2, 0, 0));
  DoMove(t, Vector3(1, 1, 0), 0.2f).SetRelative();
  // Starts when the first move has ended and reads y only then: 1 - 3 = -2. A start read at
  // creation would lead to -3.
  DoLocalMoveY(t, -3.0f, 0.2f).SetRelative().SetDelay(0.2f);
  StepSeconds(0.4f);
  EXPECT_EQ(t.position(), Vector3(3, -2, 0));
}

TEST_F(TweenShortcuts, JumpHeightAboveTheStraightPathPeaksAtThePower) {
  struct Case {
    int jumps;
    float time;
    // For power p and the share u of the current hop this is 4 * p * u * (1 - u). With two jumps,
    // time 0.26 means u = 0.52.
    float heightAboveLine;
  };
  // From (0, 0, 0) to (4, 2, 0), power 1.5, one second, linear.
  const Case cases[] = {
      {1, 0.5f, 1.5f},   // mid-flight of the only hop
      {1, 0.2f, 0.96f},  // 4 * 1.5 * 0.2 * 0.8
      {2, 0.26f, 1.4976f},  // near the top of the first hop: 4 * 1.5 * 0.52 * 0.48
      {2, 0.5f, 0.0f},   // touching down between the hops
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.jumps) + " jumps at " + std::to_string(c.time));
    Transform& t = MakeObject();
    DoJump(t, Vector3(4, 2, 0), 1.5f, c.jumps, 1.0f).SetEase(Ease::Linear);
    StepSeconds(c.time);
    // The tween is linear and lasts one second, so the time is also the share of the straight path
    // covered.
    const Vector3 onLine = Vector3(4, 2, 0) * c.time;
    EXPECT_NEAR(t.position().x, onLine.x, 1e-3f);
    EXPECT_NEAR(t.position().y - onLine.y, c.heightAboveLine, 1e-3f);
    StepSeconds(1.0f - c.time);
    EXPECT_EQ(t.position(), Vector3(4, 2, 0));
  }
}

TEST_F(TweenShortcuts, LocalJumpHopsInParentSpace) {
  Transform& parent = MakeObject("Parent", Vector3(0, 10, 0));
  parent.SetLocalScale(Vector3(2, 2, 2));
  Transform& t = MakeObject("Thing", Vector3(0, 10, 0), &parent);
  // The object starts at the parent's origin, so its local start is zero. Halfway it is at local
  // (1, 1, 0), which the parent's scale of 2 and height of 10 turn into world (2, 12, 0).
  DoLocalJump(t, Vector3(2, 0, 0), 1.0f, 1, 1.0f).SetEase(Ease::Linear);
  StepSeconds(0.5f);
  EXPECT_EQ(t.localPosition(), Vector3(1, 1, 0));
  EXPECT_EQ(t.position(), Vector3(2, 12, 0));
}

TEST_F(TweenShortcuts, RotateTakesTheShortWayUnlessToldOtherwise) {
  struct Case {
    RotateMode mode;
    Vector3 end;
    float time;
    Vector3 expected;
  };
  const Case cases[] = {
      {RotateMode::Fast, {0, 270, 0}, 0.5f, {0, -45, 0}},  // via -90, not +270
      {RotateMode::FastBeyond360, {0, 270, 0}, 0.5f, {0, 135, 0}},
      {RotateMode::FastBeyond360, {0, 720, 0}, 0.26f, {0, 187.2f, 0}},
      {RotateMode::FastBeyond360, {0, 720, 0}, 1.0f, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.end.y) + (c.mode == RotateMode::Fast ? " fast" : " beyond 360"));
    Transform& t = MakeObject();
    DoRotate(t, c.end, 1.0f, c.mode).SetEase(Ease::Linear);
    StepSeconds(c.time);
    EXPECT_LT(AngleTo(t.rotation(), c.expected), 0.05f);
  }
}

TEST_F(TweenShortcuts, LocalRotateAndQuaternionRotateReachTheirEnds) {
  Transform& parent = MakeObject("Parent");
  // The turned parent makes a rotation written in world space differ from one written in local
  // space.
  parent.SetRotation(Quaternion::Euler(0, 90, 0));
  Transform& local = MakeObject("Local", Vector3::zero, &parent);
  Transform& world = MakeObject("World");
  DoLocalRotate(local, Vector3(30, 0, 0), 0.3f);
  DoRotateQuaternion(world, Quaternion::AngleAxis(120, Vector3(1, 1, 0)), 0.3f);
  StepSeconds(0.3f);
  EXPECT_LT(AngleTo(local.localRotation(), Vector3(30, 0, 0)), 0.01f);
  EXPECT_LT(Quaternion::Angle(world.rotation(), Quaternion::AngleAxis(120, Vector3(1, 1, 0))), 0.01f);
}

TEST_F(TweenShortcuts, ScaleUniformlyOrPerAxis) {
  Transform& a = MakeObject("A");
  Transform& b = MakeObject("B");
  DoScale(a, 3.0f, 0.2f);
  DoScale(b, Vector3(1, 2, 0.5f), 0.2f);
  StepSeconds(0.2f);
  EXPECT_EQ(a.localScale(), Vector3(3, 3, 3));
  EXPECT_EQ(b.localScale(), Vector3(1, 2, 0.5f));
}

TEST_F(TweenShortcuts, PunchSwingsPastTheStartOnlyWithElasticity) {
  for (float elasticity : {1.0f, 0.0f}) {
    SCOPED_TRACE(elasticity);
    Transform& t = MakeObject();
    DoPunchScale(t, Vector3(0.5f, 0.5f, 0.5f), 0.5f, 10, elasticity);
    float lowest = 1.0f, highest = 1.0f;
    // The swing's extremes fall between start and end, so they are gathered frame by frame.
    EachFrameFor(0.5f, [&] {
      lowest = std::min(lowest, t.localScale().x);
      highest = std::max(highest, t.localScale().x);
    });
    // Both cases must clearly swing outwards, or a tween that did nothing would pass the
    // elasticity 0 case.
    EXPECT_GT(highest, 1.2f);
    if (elasticity > 0) {
      EXPECT_LT(lowest, 0.9f);
    } else {
      EXPECT_GE(lowest, 1.0f - 1e-5f);
    }
    EXPECT_EQ(t.localScale(), Vector3::one);
  }
}

TEST_F(TweenShortcuts, PunchPositionAndRotationComeBackToTheStart) {
  Transform& t = MakeObject("Thing", Vector3(1, 2, 3));
  t.SetLocalRotation(Quaternion::Euler(0, 40, 0));
  // Runs together with the rotation punch below; neither may disturb the other's return.
  DoPunchPosition(t, Vector3(0, 1, 0), 0.4f);
  DoPunchRotation(t, Vector3(0, 0, 30), 0.4f);
  float farthest = 0, widest = 0;
  EachFrameFor(0.4f, [&] {
    farthest = std::max(farthest, Vector3::Distance(t.localPosition(), Vector3(1, 2, 3)));
    widest = std::max(widest, AngleTo(t.localRotation(), Vector3(0, 40, 0)));
  });
  // The lower bounds show that something moved; the return checks alone would also hold for a
  // motionless object.
  EXPECT_GT(farthest, 0.3f);
  EXPECT_GT(widest, 8.0f);
  EXPECT_EQ(t.localPosition(), Vector3(1, 2, 3));
  EXPECT_LT(AngleTo(t.localRotation(), Vector3(0, 40, 0)), 1e-3f);
}

TEST_F(TweenShortcuts, ShakeStaysWithinItsStrengthAndEndsWhereItBegan) {
  Transform& t = MakeObject("Thing", Vector3(5, 0, 0));
  // The bound holds for each axis separately, and the zero strength means z must not move at all.
  const Vector3 strength(0.5f, 1.0f, 0.0f);
  DoShakePosition(t, 1.0f, strength, 20, 90);
  float farthest = 0;
  // Gathers the result over the frames so that a breach is reported once, not on each of 50
  // frames.
  bool within = true;
  EachFrameFor(1.0f, [&] {
    const Vector3 offset = t.localPosition() - Vector3(5, 0, 0);
    within = within && std::abs(offset.x) <= strength.x + 1e-5f &&
             std::abs(offset.y) <= strength.y + 1e-5f && std::abs(offset.z) <= 1e-5f;
    farthest = std::max(farthest, offset.magnitude());
  });
  EXPECT_TRUE(within);
  EXPECT_GT(farthest, 0.2f);
  EXPECT_EQ(t.localPosition(), Vector3(5, 0, 0));
}

TEST_F(TweenShortcuts, ShakeWithoutRandomnessGoesBackAndForthOnOneLine) {
  Transform& t = MakeObject();
  DoShakePosition(t, 0.5f, 1.0f, 10, 0.0f);
  std::vector<Vector3> offsets;
  EachFrameFor(0.5f, [&] { offsets.push_back(t.localPosition()); });
  // The farthest offset gives the line's direction, as the smallest ones are too near zero to
  // point anywhere reliably.
  const Vector3 line = *std::max_element(offsets.begin(), offsets.end(), [](auto& a, auto& b) {
    return a.sqrMagnitude() < b.sqrMagnitude();
  });
  // Stops the test here, because the loop below normalizes this vector and a near-zero one has no
  // usable direction.
  ASSERT_GT(line.magnitude(), 0.1f);
  for (const Vector3& offset : offsets) {
    // The cross product with a unit vector is the distance from the line, and it is the same for
    // offsets on either side of the start.
    EXPECT_LT(Vector3::Cross(offset, line.normalized()).magnitude(), 1e-4f);
  }
}

TEST_F(TweenShortcuts, ShakeRotationTurnsAndComesBack) {
  Transform& t = MakeObject();
  DoShakeRotation(t, 0.5f, 30.0f);
  float widest = 0;
  EachFrameFor(0.5f, [&] { widest = std::max(widest, AngleTo(t.localRotation(), Vector3::zero)); });
  EXPECT_GT(widest, 5.0f);
  EXPECT_LT(AngleTo(t.localRotation(), Vector3::zero), 1e-3f);
}

TEST_F(TweenShortcuts, BlendableMovesAddUp) {
  Transform& t = MakeObject("Thing", Vector3(1, 0, 0));
  DoBlendableMoveBy(t, Vector3(2, 0, 0), 0.4f);
  // Runs from 0.1 to 0.3 s, inside the first move. Each adds its own share instead of writing a
  // full position, so x ends at 1 + 2 + 3 = 6.
  DoBlendableMoveBy(t, Vector3(3, 1, 0), 0.2f).SetDelay(0.1f);
  StepSeconds(0.4f);
  EXPECT_EQ(t.position(), Vector3(6, 1, 0));
}
