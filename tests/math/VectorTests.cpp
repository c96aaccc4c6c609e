/*
 * Covers the arithmetic, geometry and smoothing of the vector types, chiefly Vector3, with the
 * axes fixed as x right, y up and z forward. A tolerance of 0 marks results that must be exact,
 * while the == operator itself forgives tiny differences. The tests also set out the edge
 * behaviour that callers lean on: zero vectors do not produce NaN, clamped steps end on their
 * target, and a zero time step leaves damping unchanged.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "tests/math/MathTestSupport.h"

namespace {

// Sine and cosine of 45 degrees, for the halfway point of a quarter turn.
constexpr float kSqrtHalf = 0.70710678f;

TEST(MathVector, CrossFollowsLeftHandedAxes) {
  // Right, up and forward follow one another in a cycle. Swapping the operands reverses the
  // result, as the last line checks.
  EXPECT_TRUE(VecNear(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward, 0));
  EXPECT_TRUE(VecNear(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right, 0));
  EXPECT_TRUE(VecNear(Vector3::Cross(Vector3::forward, Vector3::right), Vector3::up, 0));
  EXPECT_TRUE(VecNear(Vector3::Cross(Vector3::up, Vector3::right), Vector3::back, 0));
}

TEST(MathVector, EqualityToleratesOnlyTinyDifferences) {
  // Between them these cases place the tolerance above 5e-6 and below 2e-5, so == is not bitwise
  // and equal vectors may differ slightly.
  EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1 + 5e-6f, 2, 3));
  EXPECT_FALSE(Vector3(1, 2, 3) == Vector3(1 + 2e-5f, 2, 3));
  EXPECT_TRUE(Vector3(1, 2, 3) != Vector3(1, 2, 3.001f));
  EXPECT_TRUE(Vector2(1, 2) == Vector2(1, 2 + 5e-6f));
  EXPECT_FALSE(Vector2(1, 2) == Vector2(1, 2 + 2e-5f));
  EXPECT_TRUE(Vector4(1, 2, 3, 4) == Vector4(1, 2, 3, 4 + 5e-6f));
  EXPECT_FALSE(Vector4(1, 2, 3, 4) == Vector4(1, 2, 3, 4.001f));
}

TEST(MathVector, ArithmeticAndIndexing) {
  // The steps give (2, 3, 4), (4, 6, 8), (4, 6, 6) and finally (2, 3, 3), small whole numbers that
  // floats hold exactly.
  Vector3 v(1, 2, 3);
  v += Vector3(1, 1, 1);
  v *= 2.0f;
  v -= Vector3(0, 0, 2);
  v /= 2.0f;
  EXPECT_TRUE(VecNear(v, Vector3(2, 3, 3), 0));
  EXPECT_TRUE(VecNear(2.0f * v - v * 1.0f + (-v), Vector3::zero, 0));
  v[2] = 7.0f;
  EXPECT_EQ(v[0], 2.0f);
  EXPECT_EQ(v.z, 7.0f);
  // A bad index throws, on either side of the range, rather than reading a neighbouring value.
  EXPECT_THROW(v[3], std::out_of_range);
  EXPECT_THROW(Vector2()[-1], std::out_of_range);
  EXPECT_THROW(Vector4()[4], std::out_of_range);
}

TEST(MathVector, NormalizeKeepsDirectionAndZeroStaysZero) {
  EXPECT_TRUE(VecNear(Vector3(0, 3, 4).normalized(), Vector3(0, 0.6f, 0.8f), 1e-6f));
  EXPECT_EQ(Vector3(0, 3, 4).magnitude(), 5.0f);
  EXPECT_EQ(Vector3(0, 3, 4).sqrMagnitude(), 25.0f);
  // Below a small length the direction is mostly rounding noise, so the result is zero instead of
  // a unit vector.
  EXPECT_TRUE(VecNear(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero, 0));
  Vector3 v(0, 0, -9);
  v.Normalize();
  EXPECT_TRUE(VecNear(v, Vector3::back, 1e-6f));
  EXPECT_TRUE(Vector2(3, 4).normalized() == Vector2(0.6f, 0.8f));
  EXPECT_TRUE(Vector2(0, 1e-7f).normalized() == Vector2::zero);
}

TEST(MathVector, ConversionsBetweenSizes) {
  EXPECT_TRUE(VecNear(Vector3(Vector2(1, 2)), Vector3(1, 2, 0), 0));
  EXPECT_TRUE(Vector3(1, 2, 3).xy() == Vector2(1, 2));
  const Vector4 h(Vector3(1, 2, 3), 1.0f);
  EXPECT_EQ(h.w, 1.0f);
  EXPECT_TRUE(VecNear(h.xyz(), Vector3(1, 2, 3), 0));
  // Without a given w it is 0, which makes the vector a direction that translation does not move.
  // Points need the explicit 1.
  EXPECT_EQ(Vector4(Vector3(1, 2, 3)).w, 0.0f);
}

TEST(MathVector, AngleIsUnsignedDegrees) {
  struct Case { Vector3 from, to; float degrees; };
  // In the 0.001 case the cosine is within 5e-7 of 1, where float has few steps left, so an
  // arccosine of the dot product would miss the tolerance. A zero vector has no direction and
  // reads as 0 degrees.
  const Case cases[] = {
      {Vector3::right, Vector3::up, 90.0f},
      {Vector3::right, Vector3::right * 5.0f, 0.0f},
      {Vector3::right, Vector3::left, 180.0f},
      {Vector3(1, 0, 0), Vector3(1, 1, 0), 45.0f},
      {Vector3(1, 0, 0), Vector3(1, 1e-3f, 0), 0.0572958f},  // small angles stay accurate
      {Vector3::zero, Vector3::right, 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.degrees, 1e-4f);
    // Swapping the arguments must not change an unsigned angle.
    EXPECT_NEAR(Vector3::Angle(c.to, c.from), c.degrees, 1e-4f);
  }
  EXPECT_NEAR(Vector2::Angle(Vector2::right, Vector2::up), 90.0f, 1e-4f);
  EXPECT_NEAR(Vector2::Angle(Vector2::right, Vector2(-1, -1)), 135.0f, 1e-4f);
}

TEST(MathVector, SignedAngleFollowsRotationSense) {
  // Positive about up turns forward toward right, as a positive yaw does.
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.0f, 1e-4f);
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::left, Vector3::up), -90.0f, 1e-4f);
  // The sign depends on the side the axis is seen from, so flipping the axis flips it.
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::left, Vector3::down), 90.0f, 1e-4f);
  // 2D: counter-clockwise is positive.
  EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f, 1e-4f);
  EXPECT_NEAR(Vector2::SignedAngle(Vector2::up, Vector2::right), -90.0f, 1e-4f);
}

TEST(MathVector, SlerpTurnsDirectionAndBlendsLength) {
  const Vector3 a(2, 0, 0);
  const Vector3 b(0, 0, 4);
  // Half of the 90 degrees is 45, and the length is midway between 2 and 4, so both components are
  // 3 * 0.7071.
  EXPECT_TRUE(VecNear(Vector3::Slerp(a, b, 0.5f), Vector3(3 * kSqrtHalf, 0, 3 * kSqrtHalf), 1e-5f));
  EXPECT_TRUE(VecNear(Vector3::Slerp(a, b, 0.0f), a, 1e-6f));
  EXPECT_TRUE(VecNear(Vector3::Slerp(a, b, 1.0f), b, 1e-5f));
  // A third of the way: 30 degrees from a, length 2 + 2/3.
  const Vector3 third = Vector3::Slerp(a, b, 1.0f / 3.0f);
  EXPECT_NEAR(Vector3::Angle(a, third), 30.0f, 1e-3f);
  EXPECT_NEAR(third.magnitude(), 2.0f + 2.0f / 3.0f, 1e-5f);
  // t is clamped by Slerp, not by SlerpUnclamped.
  EXPECT_TRUE(VecNear(Vector3::Slerp(a, b, 3.0f), b, 1e-5f));
  EXPECT_TRUE(VecNear(Vector3::Slerp(a, b, -1.0f), a, 1e-5f));
  const Vector3 beyond = Vector3::SlerpUnclamped(a, b, 2.0f);  // 180 degrees round, length 6
  EXPECT_TRUE(VecNear(beyond, Vector3(-6, 0, 0), 1e-4f));
}

TEST(MathVector, SlerpOfOppositeOrZeroVectors) {
  const Vector3 half = Vector3::Slerp(Vector3::right, Vector3::left * 3.0f, 0.5f);
  // Opposite vectors share no unique plane, so the direction halfway is open. Only its length, (1
  // + 3) / 2, and its right angle to the start are checked.
  EXPECT_NEAR(half.magnitude(), 2.0f, 1e-5f);
  EXPECT_NEAR(Vector3::Dot(half, Vector3::right), 0.0f, 1e-5f);
  // Nothing to turn from: plain interpolation.
  EXPECT_TRUE(VecNear(Vector3::Slerp(Vector3::zero, Vector3(0, 4, 0), 0.25f), Vector3(0, 1, 0), 1e-6f));
}

TEST(MathVector, LerpAndMoveTowards) {
  EXPECT_TRUE(VecNear(Vector3::Lerp(Vector3::zero, Vector3(2, 4, 6), 0.5f), Vector3(1, 2, 3), 0));
  EXPECT_TRUE(VecNear(Vector3::Lerp(Vector3::zero, Vector3(2, 4, 6), 2.0f), Vector3(2, 4, 6), 0));
  EXPECT_TRUE(VecNear(Vector3::LerpUnclamped(Vector3::zero, Vector3(2, 4, 6), -1.0f),
                      Vector3(-2, -4, -6), 0));
  EXPECT_TRUE(VecNear(Vector3::MoveTowards(Vector3::zero, Vector3(10, 0, 0), 3.0f), Vector3(3, 0, 0), 1e-6f));
  // One unit remains and the limit is 3, so the target is returned exactly, with no overshoot or
  // rounding.
  EXPECT_TRUE(VecNear(Vector3::MoveTowards(Vector3(9, 0, 0), Vector3(10, 0, 0), 3.0f),
                      Vector3(10, 0, 0), 0));
  EXPECT_TRUE(Vector2::Lerp(Vector2::zero, Vector2::one, 1.5f) == Vector2::one);
  EXPECT_TRUE(Vector2::MoveTowards(Vector2::zero, Vector2(0, 10), 4.0f) == Vector2(0, 4));
  EXPECT_TRUE(Vector2::MoveTowards(Vector2::zero, Vector2(0, 1), 4.0f) == Vector2(0, 1));
}

TEST(MathVector, RotateTowardsLimitsTurnAndLengthChange) {
  // The two limits are separate: the turn is in radians and the length change in units. Of the 90
  // degrees only 45 are used, and the length goes from 1 to 1.5 out of 2.
  const Vector3 r = Vector3::RotateTowards(Vector3::right, Vector3::forward * 2.0f,
                                           Mathf::PI / 4.0f, 0.5f);
  EXPECT_NEAR(Vector3::Angle(r, Vector3::right), 45.0f, 1e-3f);
  // 45 degrees from both ends means the turn stayed in the plane of the two vectors.
  EXPECT_NEAR(Vector3::Angle(r, Vector3::forward), 45.0f, 1e-3f);
  EXPECT_NEAR(r.magnitude(), 1.5f, 1e-5f);
  // Enough budget: lands exactly on the target.
  EXPECT_TRUE(VecNear(Vector3::RotateTowards(Vector3::right, Vector3::forward * 2.0f, 10.0f, 10.0f),
                      Vector3::forward * 2.0f, 1e-6f));
}

TEST(MathVector, ProjectionsReflectionAndClamp) {
  const Vector3 v(3, 4, 5);
  EXPECT_TRUE(VecNear(Vector3::Project(v, Vector3(0, 2, 0)), Vector3(0, 4, 0), 1e-6f));
  // A zero axis would divide by its squared length of 0, so the projection is zero.
  EXPECT_TRUE(VecNear(Vector3::Project(v, Vector3::zero), Vector3::zero, 0));
  // The normal need not be unit length: 4 * 3 * 3 / 9 = 4 is taken off y.
  EXPECT_TRUE(VecNear(Vector3::ProjectOnPlane(v, Vector3::up * 3.0f), Vector3(3, 0, 5), 1e-6f));
  // Reflect computes v - 2 * dot * normal. With a dot of -1 this adds 2 to y, and the normal must
  // be a unit vector.
  EXPECT_TRUE(VecNear(Vector3::Reflect(Vector3(1, -1, 0), Vector3::up), Vector3(1, 1, 0), 0));
  EXPECT_TRUE(VecNear(Vector3::ClampMagnitude(Vector3(0, 0, 10), 2.0f), Vector3(0, 0, 2), 1e-6f));
  // A vector already inside the limit comes back untouched, not rescaled.
  EXPECT_TRUE(VecNear(Vector3::ClampMagnitude(Vector3(0, 0, 1), 2.0f), Vector3(0, 0, 1), 0));
  EXPECT_TRUE(VecNear(Vector3::Scale(v, Vector3(2, 0, -1)), Vector3(6, 0, -5), 0));
  EXPECT_TRUE(VecNear(Vector3::Min(v, Vector3(4, 0, 5)), Vector3(3, 0, 5), 0));
  EXPECT_TRUE(VecNear(Vector3::Max(v, Vector3(4, 0, 5)), Vector3(4, 4, 5), 0));
  // Perpendicular turns a quarter turn counter-clockwise.
  EXPECT_TRUE(Vector2::Perpendicular(Vector2::right) == Vector2::up);
  EXPECT_TRUE(Vector2::ClampMagnitude(Vector2(30, 40), 5.0f) == Vector2(3, 4));
}

TEST(MathVector, SmoothDampSettlesWithoutOvershoot) {
  Vector3 position(0, 0, 0);
  Vector3 velocity;
  const Vector3 target(10, 0, 0);
  float previous = 0.0f;
  for (int i = 0; i < 200; ++i) {
    // The velocity belongs to the caller and carries over between frames, so each moving value
    // needs its own.
    position = Vector3::SmoothDamp(position, target, velocity, 0.3f, 0.02f);
    ASSERT_LE(position.x, target.x);
    // Progress must never reverse, which together with the check above rules out oscillation
    // around the target.
    ASSERT_GE(position.x, previous);
    previous = position.x;
  }
  EXPECT_TRUE(VecNear(position, target, 1e-3f));
  // maxSpeed caps the step.
  Vector3 slowVelocity;
  // At a top speed of 1, a step of 0.1 seconds may cover at most 0.1, though the target is 10
  // away.
  const Vector3 slow = Vector3::SmoothDamp(Vector3::zero, target, slowVelocity, 0.1f, 0.1f, 1.0f);
  EXPECT_LE(slow.magnitude(), 0.1f + 1e-5f);
}

TEST(MathVector, SmoothDampWithNoElapsedTimeChangesNothing) {
  Vector3 velocity(1, 2, 3);
  // Deriving a velocity by dividing by the elapsed time would give NaN here, and that would stay
  // in the caller's variable for later frames.
  const Vector3 result = Vector3::SmoothDamp(Vector3(1, 1, 1), Vector3(5, 5, 5), velocity, 0.3f, 0.0f);
  EXPECT_TRUE(VecNear(result, Vector3(1, 1, 1), 0));
  EXPECT_TRUE(VecNear(velocity, Vector3(1, 2, 3), 0));
}

TEST(MathVector, Vector4Basics) {
  const Vector4 a(1, 2, 3, 4);
  const Vector4 b(4, 3, 2, 1);
  // 4 + 6 + 6 + 4 = 20, so w takes part like the other components.
  EXPECT_EQ(Vector4::Dot(a, b), 20.0f);
  EXPECT_TRUE(Vector4::Lerp(a, b, 0.5f) == Vector4(2.5f, 2.5f, 2.5f, 2.5f));
  EXPECT_TRUE(Vector4::Lerp(a, b, 7.0f) == b);
  EXPECT_TRUE(a + b - Vector4::one * 5.0f == Vector4::zero);
  EXPECT_NEAR(a.normalized().magnitude(), 1.0f, 1e-6f);
}

}  // namespace
