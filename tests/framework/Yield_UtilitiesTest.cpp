/*
 * Checks that waits are shared objects, one per duration, and that routines can await the same one
 * together without disturbing each other.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/framework/Yield_Utilities.h"
#include "tests/support/EngineTest.h"

using YU = Ovek_Framework::Yield_Utilities;

class Yield_Utilities : public EngineTest {};

TEST_F(Yield_Utilities, GetReturnsOneSharedWaitPerExactDuration) {
  EXPECT_EQ(&YU::Get(0.5f), &YU::Get(0.5f));
  EXPECT_NE(&YU::Get(0.5f), &YU::Get(0.25f));
  // Durations are matched exactly, without a tolerance.
  EXPECT_NE(&YU::Get(0.5f), &YU::Get(0.50001f));
  EXPECT_FLOAT_EQ(YU::Get(0.25f).seconds, 0.25f);
  EXPECT_EQ(&YU::EndOfFrame(), &YU::EndOfFrame());
  EXPECT_EQ(&YU::FixedUpdate(), &YU::FixedUpdate());
}

namespace {
struct Counter : Behaviour {
  int ticks = 0;
  Routine Tick() {
    for (;;) {
      co_await YU::Get(0.1f);
      ++ticks;
    }
  }
};
}  // namespace

TEST_F(Yield_Utilities, OneSharedWaitServesSeveralRoutinesAtOnce) {
  Counter& a = engine().CreateObject("a").AddComponent<Counter>();
  Counter& b = engine().CreateObject("b").AddComponent<Counter>();
  a.StartRoutine(a.Tick());
  b.StartRoutine(b.Tick());
  // Ticks fall due near 0.1, 0.2 and 0.3 seconds; the fourth, near 0.4, is not reached.
  StepSeconds(0.35f);
  EXPECT_EQ(a.ticks, 3);
  EXPECT_EQ(b.ticks, 3);
}
