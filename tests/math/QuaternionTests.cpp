/*
 * Fixes the rotation conventions of Quaternion: which way positive angles turn, the order in which
 * Euler angles apply, and that products act from right to left. One rotation can be written with
 * several Euler triples and with two quaternions of opposite sign, so many tests compare what a
 * rotation does rather than its raw numbers. Degenerate input, such as zero directions, zero axes
 * and opposite vectors, has defined results that callers can rely on.
 */
#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "tests/math/MathTestSupport.h"

namespace {

TEST(MathQuaternion, EulerAxesTurnTheEngineWay) {
  // Positive yaw turns forward to the right, positive pitch tips it down, and positive roll lifts
  // right towards up. A sign slip in one axis shows up in just one of these lines.
  EXPECT_TRUE(VecNear(Quaternion::Euler(0, 90, 0) * Vector3::forward, Vector3::right, 1e-6f));
  EXPECT_TRUE(VecNear(Quaternion::Euler(90, 0, 0) * Vector3::forward, Vector3::down, 1e-6f));
  EXPECT_TRUE(VecNear(Quaternion::Euler(0, 0, 90) * Vector3::right, Vector3::up, 1e-6f));
  EXPECT_TRUE(VecNear(Quaternion::Euler(Vector3(0, -90, 0)) * Vector3::forward, Vector3::left, 1e-6f));
}

TEST(MathQuaternion, EulerAppliesZThenXThenY) {
  // The rightmost factor acts first, so this product rolls, then pitches, then yaws.
  const Quaternion composed =
      Quaternion::Euler(0, 40, 0) * Quaternion::Euler(25, 0, 0) * Quaternion::Euler(0, 0, 70);
  EXPECT_TRUE(SameRotation(Quaternion::Euler(25, 40, 70), composed));
  const Vector3 v(0.3f, -0.5f, 0.8f);
  // The same order applied to a vector one turn at a time, which ties Euler to the vector operator
  // as well as to the quaternion product.
  const Vector3 stepwise =
      Quaternion::Euler(0, 40, 0) * (Quaternion::Euler(25, 0, 0) * (Quaternion::Euler(0, 0, 70) * v));
  EXPECT_TRUE(VecNear(Quaternion::Euler(25, 40, 70) * v, stepwise, 1e-5f));
}

TEST(MathQuaternion, LookRotationReadsBackAsYaw) {
  EXPECT_TRUE(AnglesNear(Quaternion::LookRotation(Vector3::right).eulerAngles(), Vector3(0, 90, 0), 1e-4f));
  EXPECT_TRUE(AnglesNear(Quaternion::LookRotation(Vector3::back).eulerAngles(), Vector3(0, 180, 0), 1e-4f));
  // Facing backwards could also be written as pitch 180, yaw 0, roll 180. The reading must be the
  // plain yaw.
  const Vector3 e = Quaternion::LookRotation(Vector3::back).eulerAngles();
  EXPECT_NEAR(e.y, 180.0f, 1e-4f);
}

TEST(MathQuaternion, EulerAnglesReadBackInZeroTo360) {
  // Negative angles come back with 360 added, so -90 reads as 270.
  const Vector3 yawLeft = Quaternion::Euler(0, -90, 0).eulerAngles();
  EXPECT_NEAR(yawLeft.x, 0.0f, 1e-4f);
  EXPECT_NEAR(yawLeft.y, 270.0f, 1e-4f);
  EXPECT_NEAR(yawLeft.z, 0.0f, 1e-4f);
  const Vector3 pitchUp = Quaternion::Euler(-10, 0, 0).eulerAngles();
  EXPECT_NEAR(pitchUp.x, 350.0f, 1e-4f);
  EXPECT_NEAR(pitchUp.y, 0.0f, 1e-4f);
  EXPECT_NEAR(pitchUp.z, 0.0f, 1e-4f);
  const Vector3 e = Quaternion::Euler(10, 20, 30).eulerAngles();
  EXPECT_NEAR(e.x, 10.0f, 1e-3f);
  EXPECT_NEAR(e.y, 20.0f, 1e-3f);
  EXPECT_NEAR(e.z, 30.0f, 1e-3f);
  // Pitch is scaled to the span -72 to 72, clear of the poles, while yaw and roll sweep two full
  // turns each way.
  for (float a = -720.0f; a <= 720.0f; a += 7.5f) {
    const Vector3 r = Quaternion::Euler(a * 0.1f, a, -a).eulerAngles();
    for (int i = 0; i < 3; ++i) {
      ASSERT_GE(r[i], 0.0f) << a;
      // The upper bound is strict. A tiny negative angle plus 360 rounds to exactly 360.0f, so
      // wrapping has to handle that result too.
      ASSERT_LT(r[i], 360.0f) << a;
    }
  }
}

TEST(MathQuaternion, EulerRoundTripTable) {
  struct Case { Vector3 in, out; };
  // Pitches stay within 89 degrees of level, where the three angles can be recovered: -89 reads as
  // 271, and 725 as 725 - 720 = 5.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{10, 20, 30}, {10, 20, 30}},
      {{-10, -20, -30}, {350, 340, 330}},
      {{45, 135, 270}, {45, 135, 270}},
      {{89, 45, 10}, {89, 45, 10}},
      {{-89, 10, 20}, {271, 10, 20}},
      {{89, -60, -170}, {89, 300, 190}},
      {{0, 360, 0}, {0, 0, 0}},
      {{0, 725, -5}, {0, 5, 355}},
  };
  for (const Case& c : cases) {
    const Quaternion q = Quaternion::Euler(c.in);
    const Vector3 back = q.eulerAngles();
    EXPECT_TRUE(AnglesNear(back, c.out, 0.01f)) << "from " << ::testing::PrintToString(c.in);
    // Rebuilding from the angles read back must give the original rotation, independent of how
    // those angles are written.
    EXPECT_TRUE(SameRotation(Quaternion::Euler(back), q)) << "from " << ::testing::PrintToString(c.in);
  }
}

TEST(MathQuaternion, EulerOutsidePitchRangeReadsBackAsSameRotation) {
  // Pitch beyond +-90 has an equivalent reading with pitch folded back; exactly +-90 is gimbal lock.
  const Vector3 inputs[] = {{100, 0, 0}, {135, 30, 60}, {90, 20, 30}, {-90, 40, 10}, {270, 0, 45}};
  for (const Vector3& in : inputs) {
    const Quaternion q = Quaternion::Euler(in);
    const Vector3 back = q.eulerAngles();
    // Folded pitch lies between -90 and 90, which in the 0 to 360 form means up to 90 or from 270
    // on.
    EXPECT_TRUE(back.x <= 90.0f + 1e-3f || back.x >= 270.0f - 1e-3f) << back.x;
    EXPECT_TRUE(SameRotation(Quaternion::Euler(back), q, 1e-3f)) << ::testing::PrintToString(in);
  }
  // Pitching 100 degrees goes 10 past straight down, which equals a pitch of 80 with yaw and roll
  // both turned by 180.
  EXPECT_TRUE(AnglesNear(Quaternion::Euler(100, 0, 0).eulerAngles(), Vector3(80, 180, 180), 0.01f));
}

TEST(MathQuaternion, CompositionAppliesRightOperandFirst) {
  const Quaternion a = Quaternion::Euler(30, 0, 0);
  const Quaternion b = Quaternion::Euler(0, 90, 0);
  const Vector3 v(1, 2, 3);
  EXPECT_TRUE(VecNear((a * b) * v, a * (b * v), 1e-5f));
  // Yaw then pitch differs from pitch then yaw.
  EXPECT_TRUE(VecNear((a * b) * Vector3::forward, a * Vector3::right, 1e-6f));
  // a * b yaws forward onto right, and the pitch about that axis then leaves it there. b * a
  // pitches first and ends at about (0.87, -0.5, 0).
  EXPECT_FALSE(VecNear((b * a) * Vector3::forward, (a * b) * Vector3::forward, 1e-3f));
}

TEST(MathQuaternion, StickDirectionsGiveHeadings) {
  // The stick's y becomes world z, so pushing up means forward and the heading is a pure yaw.
  const auto heading = [](Vector2 stick) { return Quaternion::LookRotation(Vector3(stick.x, 0, stick.y)); };
  EXPECT_TRUE(VecNear(heading({0, 1}) * Vector3::forward, Vector3::forward, 1e-6f));
  EXPECT_TRUE(VecNear(heading({1, 0}) * Vector3::forward, Vector3::right, 1e-6f));
  EXPECT_NEAR(heading({1, 0}).eulerAngles().y, 90.0f, 1e-4f);
  EXPECT_NEAR(heading({-1, 0}).eulerAngles().y, 270.0f, 1e-4f);
  // The diagonal has length 1.41, so the direction need not be normalized by the caller.
  EXPECT_NEAR(heading({1, 1}).eulerAngles().y, 45.0f, 1e-4f);
}

TEST(MathQuaternion, LookRotationKeepsUpInPlaneAndHandlesDegenerateInput) {
  // Only the part of the up hint at right angles to forward counts: (0, 1, 1) against +Z leaves
  // (0, 1, 0).
  const Quaternion tilted = Quaternion::LookRotation(Vector3(0, 0, 5), Vector3(0, 1, 1));
  EXPECT_TRUE(VecNear(tilted * Vector3::up, Vector3::up, 1e-6f));
  const Vector3 dir = Vector3(1, -2, 3).normalized();
  const Quaternion look = Quaternion::LookRotation(dir);
  EXPECT_TRUE(VecNear(look * Vector3::forward, dir, 1e-6f));
  EXPECT_NEAR((look * Vector3::right).y, 0.0f, 1e-6f);  // no roll: right stays horizontal
  // Rules out the upside-down solution, whose right axis is horizontal as well.
  EXPECT_GT((look * Vector3::up).y, 0.0f);
  // A zero direction gives no heading, so the result is no rotation.
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::zero), Quaternion::identity));
  // Forward along up: +Z still ends up on the requested direction.
  EXPECT_TRUE(VecNear(Quaternion::LookRotation(Vector3::up) * Vector3::forward, Vector3::up, 1e-6f));
  EXPECT_TRUE(VecNear(Quaternion::LookRotation(Vector3::down) * Vector3::forward, Vector3::down, 1e-6f));
}

TEST(MathQuaternion, FromToRotationCarriesFromOntoTo) {
  // Three of the pairs point in opposite directions. Their cross product is zero and gives no
  // axis, so some perpendicular one has to be chosen. The last pair is parallel and differs only
  // in length.
  const Vector3 pairs[][2] = {
      {Vector3::forward, Vector3::right},
      {Vector3(1, 2, 3), Vector3(-3, 0.5f, 2)},
      {Vector3::up, Vector3::down},
      {Vector3::right * 3.0f, Vector3::left},
      {Vector3(0.3f, 0.3f, 0.3f), Vector3(-1, -1, -1)},
      {Vector3::forward, Vector3::forward * 2.0f},
  };
  for (const auto& p : pairs) {
    const Quaternion q = Quaternion::FromToRotation(p[0], p[1]);
    // Lengths play no part, so both sides are normalized before comparing.
    EXPECT_TRUE(VecNear(q * p[0].normalized(), p[1].normalized(), 1e-5f))
        << ::testing::PrintToString(p[0]) << " -> " << ::testing::PrintToString(p[1]);
  }
  // Many rotations carry one direction onto another. This one must be the smallest, with no added
  // twist.
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity,
                                Quaternion::FromToRotation(Vector3::forward, Vector3(1, 0, 1))),
              45.0f, 1e-3f);
}

TEST(MathQuaternion, AngleAxisRoundTrip) {
  EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(90, Vector3::up), Quaternion::Euler(0, 90, 0)));
  // A zero axis cannot be normalized, so the turn is dropped whatever the angle.
  EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(90, Vector3::zero), Quaternion::identity));
  float angle = 0;
  Vector3 axis;
  // The axis is passed with length 5.66 and must come back at length 1, with the angle unaffected.
  Quaternion::AngleAxis(70, Vector3(1, 1, 0) * 4.0f).ToAngleAxis(angle, axis);
  EXPECT_NEAR(angle, 70.0f, 1e-3f);
  EXPECT_TRUE(VecNear(axis, Vector3(1, 1, 0).normalized(), 1e-5f));
  Quaternion::identity.ToAngleAxis(angle, axis);
  EXPECT_EQ(angle, 0.0f);
  // No turn means no particular axis, yet callers still receive a unit vector.
  EXPECT_NEAR(axis.magnitude(), 1.0f, 1e-6f);
}

TEST(MathQuaternion, InverseAngleAndEquality) {
  const Quaternion q = Quaternion::Euler(12, -50, 33);
  EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity, 1e-5f));
  EXPECT_TRUE(VecNear(Quaternion::Inverse(q) * (q * Vector3(1, 2, 3)), Vector3(1, 2, 3), 1e-5f));
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 30, 0), Quaternion::Euler(0, 90, 0)), 60.0f, 1e-3f);
  // 270 degrees one way is 90 the other, and Angle reports the smaller.
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0, 270, 0)), 90.0f, 1e-3f);
  const Quaternion negated(-q.x, -q.y, -q.z, -q.w);
  EXPECT_TRUE(q == negated);  // same rotation
  EXPECT_TRUE(q != Quaternion::Euler(12, -50, 34));
  EXPECT_NEAR(Quaternion(0, 0, 0, 3).normalized().w, 1.0f, 0.0f);
  // A zero quaternion has no length to divide by, so it normalizes to the identity.
  EXPECT_TRUE(SameRotation(Quaternion(0, 0, 0, 0).normalized(), Quaternion::identity));
}

TEST(MathQuaternion, SlerpAndLerpTakeTheShortWay) {
  const Quaternion a = Quaternion::identity;
  const Quaternion b = Quaternion::Euler(0, 90, 0);
  const Quaternion farSideB(-b.x, -b.y, -b.z, -b.w);
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
  // farSideB is the same rotation as b, but its dot product with a is negative. Without flipping a
  // sign the halfway point would be yaw 225 instead of 45.
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, farSideB, 0.5f), Quaternion::Euler(0, 45, 0)));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 22.5f, 0)));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 4.0f), b));
  // Unclamped t continues at the same rate: twice 90 degrees is 180.
  EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0), 1e-3f));
  const Quaternion lerped = Quaternion::Lerp(a, farSideB, 0.5f);
  // The midpoint of the straight blend has length of about 0.92, so Lerp has to normalize its
  // result.
  EXPECT_NEAR(std::sqrt(Quaternion::Dot(lerped, lerped)), 1.0f, 1e-6f);
  // Halfway, a normalized blend agrees with Slerp, so an exact 45 degrees can be expected. At
  // other t the two differ.
  EXPECT_TRUE(SameRotation(lerped, Quaternion::Euler(0, 45, 0)));
  EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, -3.0f), a));
}

TEST(MathQuaternion, RotateTowardsStepsByAtMostTheLimit) {
  const Quaternion target = Quaternion::Euler(0, 90, 0);
  EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(Quaternion::identity, target, 30.0f),
                           Quaternion::Euler(0, 30, 0)));
  // The limit exceeds the 90 degrees left, so the step ends on the target and not past it.
  EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(Quaternion::identity, target, 200.0f), target));
  // No angle remains here, and a fraction computed as limit / angle would divide by zero.
  EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(target, target, 5.0f), target));
}

}  // namespace
