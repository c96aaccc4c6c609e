/*
 * Tests Random, whose generator state is shared by its static calls, so each test seeds or sets
 * that state before drawing. Fixed seeds make the statistical checks repeatable. Some tests
 * compare sequences or force the extreme outputs; others draw thousands of samples and check hard
 * bounds on each one, then averages or counts that would reveal a lopsided spread.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <vector>

#include "engine/math/Random.h"
#include "tests/math/MathTestSupport.h"

namespace {

// Every call moves the shared generator forward by count draws, so where it is called matters,
// even when the result is dropped.
std::vector<float> Draws(int count) {
  std::vector<float> values;
  for (int i = 0; i < count; ++i) values.push_back(Random::value());
  return values;
}

TEST(MathRandom, SameSeedSameSequence) {
  Random::InitState(1234);
  const std::vector<float> first = Draws(50);
  Random::InitState(1234);
  // Floats are compared exactly, since the same seed must give the same bits.
  EXPECT_EQ(Draws(50), first);
  Random::InitState(1235);
  EXPECT_NE(Draws(50), first);
}

TEST(MathRandom, StateSavesAndRestoresThePosition) {
  Random::InitState(7);
  // Moves away from the seed, so the saved state is one from mid-sequence.
  Draws(3);
  const Random::State saved = Random::GetState();
  const std::vector<float> next = Draws(20);
  Random::SetState(saved);
  EXPECT_EQ(Draws(20), next);
  // An all-zero state would stall the generator; it is replaced by a working one.
  Random::SetState(Random::State{});
  const std::vector<float> values = Draws(10);
  // A stalled generator would repeat one value, making first and last equal.
  EXPECT_NE(values.front(), values.back());
}

TEST(MathRandom, FloatRangesIncludeBothEnds) {
  Random::InitState(42);
  double sum = 0.0;
  constexpr int kDraws = 100000;
  for (int i = 0; i < kDraws; ++i) {
    const float v = Random::Range(0.0f, 1.0f);
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    const float w = Random::Range(-3.0f, 2.0f);
    ASSERT_GE(w, -3.0f);
    ASSERT_LE(w, 2.0f);
    sum += Random::value();
  }
  // The fixed seed keeps this stable, and 0.01 is about ten times the standard error for 100000
  // draws.
  EXPECT_NEAR(sum / kDraws, 0.5, 0.01);
  EXPECT_EQ(Random::Range(5.0f, 5.0f), 5.0f);
  // Swapped bounds are accepted and still give a value between the two.
  const float reversed = Random::Range(4.0f, 1.0f);
  EXPECT_GE(reversed, 1.0f);
  EXPECT_LE(reversed, 4.0f);
}

TEST(MathRandom, ExtremeDrawsReachTheEndsExactly) {
  // Generator states whose next 32 bits are all ones and all zeros (xorshift128's s3 update:
  // with s0 = 0 the output is s3 ^ (s3 >> 19)).
  const Random::State allOnesNext{0, 1, 1, 0xFFFFE000u};
  // The two middle words are 1 so that the state is not all zero, which SetState would replace.
  const Random::State allZerosNext{0, 1, 1, 0};
  Random::SetState(allOnesNext);
  EXPECT_EQ(Random::value(), 1.0f);
  Random::SetState(allZerosNext);
  EXPECT_EQ(Random::value(), 0.0f);
  // A draw advances the generator, so the state is set again before each one.
  Random::SetState(allOnesNext);
  // low + (high - low) * 1 can round to a neighbour of 0.7 in float, so the end has to be hit
  // exactly.
  EXPECT_EQ(Random::Range(0.1f, 0.7f), 0.7f);
  Random::SetState(allZerosNext);
  EXPECT_EQ(Random::Range(0.1f, 0.7f), 0.1f);
  Random::SetState(allOnesNext);
  EXPECT_EQ(Random::Range(0, 10), 9);  // never max
  Random::SetState(allOnesNext);
  // This span is 4294967295, too wide for an int, so the width must be computed in a wider or
  // unsigned type.
  EXPECT_EQ(Random::Range(INT_MIN, INT_MAX), INT_MAX - 1);
}

TEST(MathRandom, IntRangesExcludeMaxAndCoverTheRest) {
  Random::InitState(99);
  std::array<int, 10> counts{};
  constexpr int kDraws = 100000;
  for (int i = 0; i < kDraws; ++i) {
    const int v = Random::Range(0, 10);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 10);
    ++counts[v];
  }
  // Each value is expected 10000 times, give or take 1000. One standard deviation is about 95.
  for (int c : counts) EXPECT_NEAR(c, kDraws / 10, kDraws / 100);
  // An empty range returns its bound.
  EXPECT_EQ(Random::Range(5, 5), 5);
  // Reversed bounds: the values between them, the larger one included.
  std::array<bool, 3> seen{};
  for (int i = 0; i < 1000; ++i) {
    const int v = Random::Range(5, 2);
    ASSERT_GE(v, 3);
    ASSERT_LE(v, 5);
    seen[v - 3] = true;
  }
  EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
  for (int i = 0; i < 1000; ++i) ASSERT_LT(Random::Range(INT_MIN, INT_MAX), INT_MAX);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(Random::Range(-1, 0), -1);
}

TEST(MathRandom, PointsFillTheBallAndTheDisc) {
  Random::InitState(5);
  constexpr int kDraws = 20000;
  int innerBall = 0, innerDisc = 0;
  Vector3 ballMean, sphereMean;
  for (int i = 0; i < kDraws; ++i) {
    const Vector3 p = Random::insideUnitSphere();
    ASSERT_LE(p.magnitude(), 1.0f);
    if (p.magnitude() < 0.5f) ++innerBall;
    // Dividing each point before adding keeps a running mean near zero. If the points lean to one
    // side, its length grows.
    ballMean += p / kDraws;
    const Vector3 s = Random::onUnitSphere();
    ASSERT_NEAR(s.magnitude(), 1.0f, 1e-5f);
    sphereMean += s / kDraws;
    const Vector2 d = Random::insideUnitCircle();
    ASSERT_LE(d.magnitude(), 1.0f);
    if (d.magnitude() < 0.5f) ++innerDisc;
  }
  // A uniform ball holds 1/8 of its points within half the radius; a disc 1/4.
  EXPECT_NEAR(innerBall / static_cast<double>(kDraws), 0.125, 0.015);
  EXPECT_NEAR(innerDisc / static_cast<double>(kDraws), 0.25, 0.02);
  EXPECT_LT(ballMean.magnitude(), 0.03f);
  EXPECT_LT(sphereMean.magnitude(), 0.03f);
}

TEST(MathRandom, RotationsAreUnitAndSpreadOut) {
  Random::InitState(11);
  Vector3 mean;
  constexpr int kDraws = 20000;
  for (int i = 0; i < kDraws; ++i) {
    const Quaternion q = Random::rotation();
    // The dot product with itself is the squared length, which is 1 for a pure rotation.
    ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    // Evenly spread rotations send forward in all directions, so the images cancel out.
    mean += (q * Vector3::forward) / kDraws;
  }
  EXPECT_LT(mean.magnitude(), 0.03f);
}

TEST(MathRandom, ColorHsvStaysInTheRequestedRanges) {
  Random::InitState(3);
  // Equal bounds pin each channel: hue 0 with full saturation and value is red.
  EXPECT_TRUE(ColorNear(Random::ColorHSV(0, 0, 1, 1, 1, 1), Color::red, 1e-6f));
  for (int i = 0; i < 1000; ++i) {
    const Color c = Random::ColorHSV(0.1f, 0.2f, 0.5f, 0.6f, 0.4f, 0.9f, 0.2f, 0.3f);
    float h, s, v;
    Color::RGBToHSV(c, h, s, v);
    // The slack covers rounding on the trip from HSV to RGB and back. Alpha is not converted, so
    // its bounds are exact.
    ASSERT_GE(h, 0.1f - 1e-5f);
    ASSERT_LE(h, 0.2f + 1e-5f);
    ASSERT_GE(s, 0.5f - 1e-5f);
    ASSERT_LE(s, 0.6f + 1e-5f);
    ASSERT_GE(v, 0.4f - 1e-5f);
    ASSERT_LE(v, 0.9f + 1e-5f);
    ASSERT_GE(c.a, 0.2f);
    ASSERT_LE(c.a, 0.3f);
  }
}

}  // namespace
