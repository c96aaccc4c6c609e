/*
 * Checks the storages that pick a random element and the records that draw random values. The
 * seeded tests run a second Ovek_Rng with the same seed beside the object under test, so the
 * expected result of a draw is known exactly. This works while both sides make the same kind of
 * draws, with the same bounds, in the same order. Error cases give an empty optional and are also
 * looked up in the captured log.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/framework/Ovek_Rng.h"
#include "game/framework/RandomData.h"
#include "game/framework/storages/Storages.h"
#include "tests/support/EngineTest.h"

using Ovek_Framework::Ovek_Rng;
using Ovek_Framework::RandomFloatData;
using Ovek_Framework::RandomIntData;
using Ovek_Framework::RandomVector3Data;
using Ovek_Framework::Storages::StringSeededStorage;
using Ovek_Framework::Storages::StringWeightedStorage;

class StorageBase : public EngineTest {};

TEST_F(StorageBase, UsingAStorageBeforeInitializeDataLogsAndGivesNone) {
  StringSeededStorage seeded;
  // The name is set because the log message has to contain it.
  seeded.name = "Names";
  seeded.elements = {"a"};
  EXPECT_FALSE(seeded.GetElement().has_value());
  EXPECT_TRUE(logCapture().Contains("Storage Names was not initialized "));

  StringWeightedStorage weighted;
  weighted.name = "Weights";
  weighted.elements = {"a"};
  weighted.percentages = {100};
  EXPECT_FALSE(weighted.GetElement().has_value());
  EXPECT_TRUE(logCapture().Contains("Storage Weights was not initialized "));
}

TEST_F(StorageBase, AnIndexOutsideTheListLogsAndGivesNone) {
  StringSeededStorage storage;
  storage.elements = {"a", "b"};
  // These are the nearest indices outside a list of two, one on either side.
  for (int i : {-1, 2}) {
    // Without clearing, the message from index -1 would satisfy the check for index 2.
    logCapture().Clear();
    EXPECT_FALSE(storage.GetElementInternal(i).has_value());
    EXPECT_TRUE(logCapture().Contains("Attempted to retrieve non-existent list element"));
  }
  EXPECT_EQ(storage.GetElementInternal(1), "b");
  EXPECT_EQ(storage.ElementCount(), 2);
}

TEST_F(StorageBase, SeededStoragePicksTheElementOfItsIntDraw) {
  StringSeededStorage storage;
  storage.elements = {"a", "b", "c"};
  storage.InitializeData(5);
  Ovek_Rng reference(5);
  for (int i = 0; i < 50; ++i) {
    // The upper bound is exclusive, so 0 to 3 gives the indices 0, 1 and 2.
    const int index = reference.RollRandomIntInRange(0, 3);
    EXPECT_EQ(storage.GetElement(), storage.elements[index]);
  }
  // An initialized storage with no elements takes the same path as a bad index: a log entry and no
  // value.
  StringSeededStorage empty;
  empty.InitializeData(5);
  EXPECT_FALSE(empty.GetElement().has_value());
  EXPECT_TRUE(logCapture().Contains("Attempted to retrieve non-existent list element"));
}

TEST_F(StorageBase, WeightedStorageSplitsTheDrawAtTheWeights) {
  StringWeightedStorage storage;
  storage.elements = {"thirty", "seventy"};
  storage.percentages = {30, 70};
  storage.InitializeData(11);
  Ovek_Rng reference(11);
  int low = 0, high = 0;
  for (int i = 0; i < 400; ++i) {
    const float draw = reference.RollRandomFloatInRange(0, 100);
    // The first weight is an inclusive limit: a draw of 30 gives "thirty", a draw of 30.5 gives
    // "seventy".
    const std::string expected = draw <= 30.0f ? "thirty" : "seventy";
    (draw <= 30.0f ? low : high)++;
    EXPECT_EQ(storage.GetElement(), expected) << draw;
  }
  // About 120 and 280 of the 400 draws are expected; the looser limits leave room for chance, and
  // the fixed seed makes the counts repeatable.
  EXPECT_GT(low, 80);
  EXPECT_GT(high, 200);
}

TEST_F(StorageBase, WeightsBelowOneHundredLeaveATailThatFallsThrough) {
  StringWeightedStorage storage;
  storage.elements = {"a", "b", "c"};
  storage.percentages = {10, 10};  // "c" has no weight and cannot be chosen
  storage.InitializeData(3);
  int none = 0;
  for (int i = 0; i < 200; ++i) {
    // Draws up to 10 give "a", up to 20 give "b", and the rest match no weight. That is about 160
    // of 200 draws without an element.
    const auto element = storage.GetElement();
    if (!element) ++none;
    else EXPECT_NE(*element, "c");
  }
  EXPECT_GT(none, 120);
  EXPECT_TRUE(logCapture().Contains("Unexpected element returned"));
}

class AbstractRandomData : public EngineTest {};

TEST_F(AbstractRandomData, SeededRecordsDrawFromTheirOwnGeneratorInOrder) {
  RandomVector3Data vector;
  vector.useSeed = true;
  vector.seed = 77;
  vector.minValue = Vector3(0, 0, 0);
  vector.maxValue = Vector3(1, 2, 3);
  Ovek_Rng reference(77);
  const Vector3 v = vector.GetRandomValue();
  // One draw per component, x first. Reading the reference in another order would compare
  // different draws.
  EXPECT_FLOAT_EQ(v.x, reference.RollRandomFloatInRange(0, 1));
  EXPECT_FLOAT_EQ(v.y, reference.RollRandomFloatInRange(0, 2));
  EXPECT_FLOAT_EQ(v.z, reference.RollRandomFloatInRange(0, 3));
  EXPECT_EQ(vector.Rng().GetPosition(), 3);  // the generator is kept between calls

  RandomIntData ints;
  ints.useSeed = true;
  ints.seed = 77;
  Ovek_Rng intReference(77);
  // The range passed in the call is the one used for the draw.
  EXPECT_EQ(ints.GetRandomValue(10, 20), intReference.RollRandomIntInRange(10, 20));
}

TEST_F(AbstractRandomData, UnseededIntsComeFromTheGlobalGeneratorWithAnExclusiveMaximum) {
  RandomIntData ints;
  ints.minValue = 0;
  ints.maxValue = 3;
  bool sawTop = false;
  for (int i = 0; i < 3000; ++i) {
    const int v = ints.GetRandomValue();
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    // 2 is the largest value allowed, and 3000 draws are practically certain to hit it.
    sawTop = sawTop || v == 2;
  }
  EXPECT_TRUE(sawTop);

  RandomFloatData floats;
  for (int i = 0; i < 1000; ++i) {
    const float f = floats.GetRandomValue(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    // Unlike the int maximum, the float maximum is accepted as a result.
    ASSERT_LE(f, 1.0f);
  }
}
