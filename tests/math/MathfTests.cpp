/*
 * Checks the scalar helpers of Mathf against results worked out by hand, with extra weight on
 * edges: empty ranges, ties, infinities, NaN, and floats too large for an int. The calls keep no
 * state of their own between tests; damping carries its velocity in a variable that the caller
 * passes in and keeps from step to step. Where no single value can be named, as for noise and
 * damping, the tests sweep many inputs and assert bounds, monotonic progress or small differences
 * instead.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/math/Mathf.h"

namespace {

TEST(MathMathf, ConstantsAndSign) {
  EXPECT_NEAR(Mathf::PI, 3.14159265f, 1e-7f);
  EXPECT_NEAR(90.0f * Mathf::Deg2Rad, Mathf::PI / 2.0f, 1e-7f);
  EXPECT_NEAR(Mathf::PI * Mathf::Rad2Deg, 180.0f, 1e-4f);
  EXPECT_GT(Mathf::Epsilon, 0.0f);
  // Halving the smallest subnormal gives a tie between it and zero, which rounds to zero. A larger
  // constant such as FLT_EPSILON would fail here.
  EXPECT_EQ(Mathf::Epsilon / 2.0f, 0.0f);  // nothing positive is smaller
  EXPECT_TRUE(std::isinf(Mathf::Infinity) && Mathf::Infinity > 0);
  EXPECT_TRUE(std::isinf(Mathf::NegativeInfinity) && Mathf::NegativeInfinity < 0);
  // Zero counts as positive, so the result can be used as a multiplier without wiping out the
  // other factor.
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-0.5f), -1.0f);
  EXPECT_EQ(Mathf::Sign(3.0f), 1.0f);
}

TEST(MathMathf, ClampLerpAndInverseLerp) {
  EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 3.0f), 3.0f);
  EXPECT_EQ(Mathf::Clamp(-5, 0, 3), 0);
  EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
  EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 0.5f), 3.0f);
  EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 9.0f), 4.0f);
  EXPECT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, -1.0f), 0.0f);
  EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
  EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 10.0f), 1.0f);
  // With equal ends the usual (value - a) / (b - a) is 0 / 0, so this case needs its own answer of
  // 0 rather than NaN.
  EXPECT_EQ(Mathf::InverseLerp(3.0f, 3.0f, 3.0f), 0.0f);
  EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
  EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 2.0f), 10.0f);
  // A straight blend would give 1.0 at t = 0.1. The cubic 3t^2 - 2t^3 gives 0.028, so about 0.28
  // here.
  EXPECT_LT(Mathf::SmoothStep(0.0f, 10.0f, 0.1f), 1.0f);  // eases in
  EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
  EXPECT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
  EXPECT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
}

TEST(MathMathf, MinMaxOverLists) {
  EXPECT_EQ(Mathf::Min({3.0f, -1.0f, 2.0f}), -1.0f);
  EXPECT_EQ(Mathf::Max({3.0f, -1.0f, 7.5f}), 7.5f);
  EXPECT_EQ(Mathf::Max({4, 9, 2}), 9);
  // The list type is spelled out because empty braces carry no element type. An empty list yields
  // 0 instead of reading a first element.
  EXPECT_EQ(Mathf::Min(std::initializer_list<float>{}), 0.0f);
  EXPECT_EQ(Mathf::Max(2, 5), 5);
}

TEST(MathMathf, RoundHalvesToEven) {
  struct Case { float in, out; };
  // Ties go to the even neighbour, so 0.5 and 2.5 go down while 1.5 and 3.5 go up. The -0.5 case
  // may return negative zero, since -0.0f == 0.0f.
  const Case cases[] = {{0.5f, 0.0f}, {1.5f, 2.0f}, {2.5f, 2.0f}, {3.5f, 4.0f}, {-0.5f, 0.0f},
                        {-1.5f, -2.0f}, {-2.5f, -2.0f}, {2.4f, 2.0f}, {2.6f, 3.0f}, {-2.6f, -3.0f},
                        {7.0f, 7.0f}};
  for (const Case& c : cases) {
    EXPECT_EQ(Mathf::Round(c.in), c.out) << c.in;
    EXPECT_EQ(Mathf::RoundToInt(c.in), static_cast<int>(c.out)) << c.in;
  }
  EXPECT_EQ(Mathf::FloorToInt(-1.5f), -2);
  EXPECT_EQ(Mathf::CeilToInt(-1.5f), -1);
  EXPECT_EQ(Mathf::CeilToInt(1.01f), 2);
}

TEST(MathMathf, IntConversionsSaturateInsteadOfOverflowing) {
  // Casting a float outside int's range is undefined behaviour in C++, so the limits must be
  // applied before the cast.
  EXPECT_EQ(Mathf::FloorToInt(1e20f), INT_MAX);
  EXPECT_EQ(Mathf::CeilToInt(-1e20f), INT_MIN);
  EXPECT_EQ(Mathf::RoundToInt(Mathf::Infinity), INT_MAX);
  EXPECT_EQ(Mathf::RoundToInt(std::nanf("")), 0);
  // This float is exactly INT_MIN, so the lower limit itself must convert unchanged.
  EXPECT_EQ(Mathf::FloorToInt(-2147483648.0f), INT_MIN);
}

TEST(MathMathf, RepeatPingPongAndAngles) {
  EXPECT_NEAR(Mathf::Repeat(7.5f, 3.0f), 1.5f, 1e-6f);
  // Repeat wraps downwards too: floor(-0.5 / 3) is -1, so the result is -0.5 + 3 = 2.5, where fmod
  // would leave -0.5.
  EXPECT_NEAR(Mathf::Repeat(-0.5f, 3.0f), 2.5f, 1e-6f);
  EXPECT_NEAR(Mathf::PingPong(3.5f, 3.0f), 2.5f, 1e-6f);
  // A full there-and-back trip is 6 long, so 7 is 1 into the second trip, on the way up.
  EXPECT_NEAR(Mathf::PingPong(7.0f, 3.0f), 1.0f, 1e-6f);
  struct Case { float current, target, delta; };
  // Differences are taken modulo 360 into the half turn either way: 10 - 350 = -340 becomes 20. An
  // exact half turn stays +180, also for 540.
  const Case deltas[] = {{10, 30, 20}, {350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {0, 540, 180},
                         {-720, 90, 90}, {90, 90, 0}};
  for (const Case& c : deltas) EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.delta, 1e-4f);
  // The result is current + delta * t and is not wrapped, hence 360 and not 0. Below, t = 2 is
  // clamped to 1 and gives 10 - 20 = -10.
  EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360.0f, 1e-4f);
  EXPECT_NEAR(Mathf::LerpAngle(10, 350, 2.0f), -10.0f, 1e-4f);
  EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f, 1e-4f);
  // The remaining 20 degrees fit in the step of 50, so the target comes back as passed, 10 and not
  // 370.
  EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 50), 10.0f, 1e-4f);
}

TEST(MathMathf, ApproximatelyAndPowersOfTwo) {
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
  EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
  // The tolerance grows with the operands: a gap of 0.5 is accepted at a million, while 0.001 is
  // rejected near 1.
  EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
  EXPECT_TRUE(Mathf::IsPowerOfTwo(1));
  EXPECT_TRUE(Mathf::IsPowerOfTwo(1024));
  // Zero passes the common v & (v - 1) test, so it has to be excluded separately, as do negatives.
  EXPECT_FALSE(Mathf::IsPowerOfTwo(0));
  EXPECT_FALSE(Mathf::IsPowerOfTwo(-8));
  EXPECT_FALSE(Mathf::IsPowerOfTwo(12));
  EXPECT_EQ(Mathf::NextPowerOfTwo(100), 128);
  EXPECT_EQ(Mathf::NextPowerOfTwo(64), 64);
}

TEST(MathMathf, SmoothDampSettlesWithoutOvershoot) {
  float value = 0.0f;
  float velocity = 0.0f;
  float previous = value;
  for (int i = 0; i < 200; ++i) {
    // The velocity is updated through the reference and must be fed back into the next call. The
    // loop covers 4 seconds, twenty smoothing times.
    value = Mathf::SmoothDamp(value, 5.0f, velocity, 0.2f, 0.02f);
    ASSERT_LE(value, 5.0f);
    ASSERT_GE(value, previous);
    previous = value;
  }
  EXPECT_NEAR(value, 5.0f, 1e-3f);
  // No elapsed time: nothing moves and the velocity stays finite.
  velocity = 2.0f;
  EXPECT_EQ(Mathf::SmoothDamp(1.0f, 5.0f, velocity, 0.2f, 0.0f), 1.0f);
  EXPECT_EQ(velocity, 2.0f);
  // Angles take the short way across 0.
  float angularVelocity = 0.0f;
  // Plain damping from 350 to 10 would fall through 180. The short way first rises above 350.
  const float angle = Mathf::SmoothDampAngle(350.0f, 10.0f, angularVelocity, 0.1f, 0.02f);
  EXPECT_GT(angle, 350.0f);
}

TEST(MathMathf, PerlinNoiseStaysInUnitRangeAndVaries) {
  float lowest = 1.0f, highest = 0.0f;
  for (int i = -200; i <= 200; ++i) {
    for (int j = -200; j <= 200; ++j) {
      // The strides are not whole numbers, so samples fall between lattice points, where the noise
      // is not pinned to its middle value.
      const float n = Mathf::PerlinNoise(i * 0.137f, j * 0.173f);
      ASSERT_GE(n, 0.0f);
      ASSERT_LE(n, 1.0f);
      lowest = std::min(lowest, n);
      highest = std::max(highest, n);
    }
  }
  // Bounds alone would accept a constant, so the samples must also reach near both ends.
  EXPECT_LT(lowest, 0.2f);
  EXPECT_GT(highest, 0.8f);
}

TEST(MathMathf, PerlinNoiseIsHalfOnLatticeAndContinuous) {
  for (int i = -5; i <= 5; ++i) {
    EXPECT_EQ(Mathf::PerlinNoise(static_cast<float>(i), static_cast<float>(3 * i)), 0.5f);
  }
  const float step = 1e-3f;
  for (int i = 0; i < 2000; ++i) {
    const float x = -50.0f + i * 0.0511f;
    const float y = 17.0f - i * 0.0293f;
    const float n = Mathf::PerlinNoise(x, y);
    // A change under 0.01 over a step of 0.001 limits the slope to about 10 per unit, which a jump
    // at a cell border would break.
    ASSERT_LT(std::fabs(Mathf::PerlinNoise(x + step, y) - n), 0.01f) << x << "," << y;
    ASSERT_LT(std::fabs(Mathf::PerlinNoise(x, y + step) - n), 0.01f) << x << "," << y;
  }
  // Deterministic, and defined for input it cannot use.
  EXPECT_EQ(Mathf::PerlinNoise(3.3f, -7.7f), Mathf::PerlinNoise(3.3f, -7.7f));
  EXPECT_EQ(Mathf::PerlinNoise(std::nanf(""), 1.0f), 0.5f);
  EXPECT_EQ(Mathf::PerlinNoise(1.0f, Mathf::Infinity), 0.5f);
  // -3e12 does not fit in a 32-bit int, so finding the lattice cell must not rely on a plain int
  // cast.
  const float far = Mathf::PerlinNoise(1e9f, -3e12f);
  EXPECT_GE(far, 0.0f);
  EXPECT_LE(far, 1.0f);
}

}  // namespace
