/*
 * Pins a random number generator to exact values. A draw hashes the seed with the current position
 * and then moves the position on by one, while the noise calls hash the coordinates they are given
 * and leave the position alone. Equal seed and position thus give equal results, and many tests
 * rely on this by jumping back or by running a second generator in step. A change to the hash, or
 * to the number of draws a method takes, breaks them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>

#include "engine/math/Bounds.h"
#include "game/framework/Ovek_Rng.h"

using Rng = Ovek_Framework::Ovek_Rng;

TEST(Ovek_Rng, StreamsFollowTheHashOfSeedAndPosition) {
  Rng zero(0);
  EXPECT_EQ(zero.GetRandomInt(), 1025953720);
  EXPECT_EQ(zero.GetRandomInt(), 86012253);
  EXPECT_EQ(zero.GetRandomInt(), 870562395);
  EXPECT_EQ(zero.GetRandomInt(), 598251563);
  EXPECT_EQ(zero.GetPosition(), 4);

  EXPECT_EQ(Rng(1).GetRandomInt(), 1995281992);
  EXPECT_EQ(Rng(12345).GetRandomInt(), 830543247);
}

TEST(Ovek_Rng, NoiseIsPureAndUsesTheCoordinateWeights) {
  Rng rng(0);
  EXPECT_EQ(rng.Get2dNoiseInt(1, 2), 1198756556);
  EXPECT_EQ(rng.Get3dNoiseInt(1, 2, 3), 173618696);
  EXPECT_EQ(rng.Get1dNoiseInt(2), 870562395);  // the stream's third draw
  EXPECT_EQ(rng.GetPosition(), 0);
  // The hash at 0 is 1025953720, and divided by 2147483647 it gives 0.4777469. The signed form is
  // twice that minus 1, which is -0.0445061.
  EXPECT_FLOAT_EQ(rng.Get1dNoiseZeroToOne(0), 0.4777469f);
  EXPECT_NEAR(rng.Get1dNoiseMinusOneToOne(0), -0.0445061f, 1e-6f);
}

TEST(Ovek_Rng, PositionsCanBeJumpedToAndReplayed) {
  Rng rng(0);
  rng.SetPosition(2);
  EXPECT_EQ(rng.GetRandomInt(), 870562395);
  rng.ResetSeed(12345, 0);
  EXPECT_EQ(rng.GetSeed(), 12345);
  EXPECT_EQ(rng.GetRandomInt(), 830543247);
}

TEST(Ovek_Rng, ThePositionWrapsAtTheEndOfTheInt32Range) {
  Rng rng(7);
  // The next draw steps past the largest int32. The test needs a defined wrap to the smallest
  // value, which a plain signed increment does not promise in C++.
  rng.SetPosition(std::numeric_limits<int32_t>::max());
  rng.GetRandomInt();
  EXPECT_EQ(rng.GetPosition(), std::numeric_limits<int32_t>::min());
  const int32_t atMin = rng.GetRandomInt();
  EXPECT_EQ(atMin, Rng(7).Get1dNoiseInt(std::numeric_limits<int32_t>::min()));
}

TEST(Ovek_Rng, HashesAreNeverNegativeAcrossSeedsAndPositions) {
  for (int32_t seed : {0, -1, 12345, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
    Rng rng(seed);
    // Ten thousand draws from here cover the positions -5000 to 4999, so both signs are hashed.
    rng.SetPosition(-5000);
    for (int i = 0; i < 10000; ++i) ASSERT_GE(rng.GetRandomInt(), 0) << "seed " << seed;
  }
}

TEST(Ovek_Rng, FloatsMapTheHashOntoTheRange) {
  Rng rng(0);
  EXPECT_FLOAT_EQ(rng.RollRandomFloatZeroToOne(), 0.4777469f);
  // Going back to 0 replays the same hash, so each conversion is checked on the same 0.4777469.
  rng.SetPosition(0);
  EXPECT_NEAR(rng.RollRandomFloatMinusOneToOne(), -0.0445061f, 1e-6f);
  rng.SetPosition(0);
  EXPECT_FLOAT_EQ(rng.RollRandomFloatInRange(10.0f, 20.0f), 10.0f + 10.0f * 0.4777469f);
  EXPECT_EQ(rng.GetPosition(), 1);
}

TEST(Ovek_Rng, CompoundDrawsTakeOneStreamDrawPerComponentInOrder) {
  Rng rng(3);
  // Has the same seed and is drawn one component at a time. An extra, missing or reordered draw in
  // a compound call would put the two out of step.
  Rng reference(3);
  float x = 0, y = 0;
  rng.RollRandomDirection2D(x, y);
  EXPECT_FLOAT_EQ(x, reference.RollRandomFloatZeroToOne());
  EXPECT_FLOAT_EQ(y, reference.RollRandomFloatZeroToOne());

  const Vector3 v = rng.RollRandomUnitVector();
  EXPECT_FLOAT_EQ(v.x, reference.RollRandomFloatMinusOneToOne());
  EXPECT_FLOAT_EQ(v.y, reference.RollRandomFloatMinusOneToOne());
  EXPECT_FLOAT_EQ(v.z, reference.RollRandomFloatMinusOneToOne());

  // The box is given by centre and full size, so y runs from 10 - 2 to 10 + 2, x from -1 to 1 and
  // z from -3 to 3.
  const Bounds box(Vector3(0, 10, 0), Vector3(2, 4, 6));
  const Vector3 p = rng.RollRandomPointInBounds(box);
  EXPECT_FLOAT_EQ(p.x, reference.RollRandomFloatInRange(-1, 1));
  EXPECT_FLOAT_EQ(p.y, reference.RollRandomFloatInRange(8, 12));
  EXPECT_FLOAT_EQ(p.z, reference.RollRandomFloatInRange(-3, 3));
  // Two draws for the direction and three for each vector make 8.
  EXPECT_EQ(rng.GetPosition(), 8);
}

TEST(Ovek_Rng, IntRangesTruncateTowardZero) {
  Rng rng(42);
  std::map<int32_t, int> counts;
  for (int i = 0; i < 30000; ++i) {
    const int32_t v = rng.RollRandomIntInRange(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 3);
    ++counts[v];
  }
  // 3 needs a hash that maps to exactly 1: practically never.
  EXPECT_EQ(counts[3], 0);
  // Each value owns a third of the range, so about 10000 of 30000 draws. The seed is fixed, so the
  // counts are the same on every run.
  for (int32_t v : {0, 1, 2}) EXPECT_NEAR(counts[v], 10000, 500) << v;

  for (int i = 0; i < 100; ++i) EXPECT_EQ(rng.RollRandomIntInRange(5, 5), 5);

  // Across zero, truncation gives 0 twice the share of its neighbours.
  counts.clear();
  // The values spread from -2 to 2. Everything between -1 and 1 truncates to 0, which is half of
  // the range, while -1 and 1 get a quarter each.
  for (int i = 0; i < 40000; ++i) ++counts[rng.RollRandomIntInRange(-2, 2)];
  EXPECT_NEAR(counts[0], 20000, 800);
  EXPECT_NEAR(counts[-1], 10000, 600);
  EXPECT_NEAR(counts[1], 10000, 600);
}

TEST(Ovek_Rng, IntRangesAtTheEndsOfInt32DoNotOverflow) {
  Rng rng(0);
  for (int i = 0; i < 1000; ++i) {
    // As a float this maximum rounds up to 2147483648, one more than int32 can hold. A wrapped
    // result would show as a negative number.
    const int32_t v = rng.RollRandomIntInRange(0, std::numeric_limits<int32_t>::max());
    ASSERT_GE(v, 0);
  }
}

TEST(Ovek_Rng, ChanceComparesTheScaledProbabilityWithTheHash) {
  Rng rng(9);
  int trues = 0;
  for (int i = 0; i < 1000; ++i) {
    EXPECT_FALSE(rng.RollRandomChance(0.0f));
    EXPECT_TRUE(rng.RollRandomChance(1.0f));
  }
  for (int i = 0; i < 20000; ++i) trues += rng.RollRandomChance(0.25f) ? 1 : 0;
  EXPECT_NEAR(trues, 5000, 300);

  Rng zero(0);  // first hash 1025953720, about 0.4777 of the range
  EXPECT_TRUE(zero.RollRandomChance(0.48f));
  // Replays the same hash, so only the probability differs: 0.4777 lies below 0.48 but above 0.47.
  zero.SetPosition(0);
  EXPECT_FALSE(zero.RollRandomChance(0.47f));
}
