/*
 * Exercises a coroutine host by stepping the test engine's frames and reading counters and the
 * captured log. Delayed actions, conditional actions and routines started by hand all run on one
 * host object. Started routines get ids that callers later use to stop them, and the tests expect
 * numbering from 0, so each needs a host with no routines left over.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/framework/MB_Utilities.h"
#include "game/framework/Yield_Utilities.h"
#include "tests/support/EngineTest.h"

using Ovek_Framework::Yield_Utilities;
using ::testing::ElementsAre;

namespace {
Routine WaitForever() {
  for (;;) co_await WaitNextFrame{};
}

// The first count happens during the start itself, and a zero wait resumes on the next frame, so
// two stepped frames give 3. The counter must outlive the routine.
Routine CountFrames(int* frames) {
  for (;;) {
    ++*frames;
    co_await Yield_Utilities::Get(0.0f);
  }
}
}  // namespace

// The fixture has the same name as the game class, so the tests reach the class through the alias
// Host.
class MB_Utilities : public EngineTest {
 protected:
  using Host = Ovek_Framework::MB_Utilities;
};

TEST_F(MB_Utilities, TheHostIsASceneObjectNamedAfterTheClass) {
  Host::Execute(1.0f, [] {});
  EXPECT_EQ(Host::Instance().gameObject().name(), "MB_Utilities");
}

TEST_F(MB_Utilities, ExecuteWithNoDelayActsOnALaterFrame) {
  int calls = 0;
  Host::Execute(0.0f, [&] { ++calls; });
  EXPECT_EQ(calls, 0);
  StepFrames(1);
  EXPECT_EQ(calls, 1);
  StepFrames(3);
  EXPECT_EQ(calls, 1);
}

TEST_F(MB_Utilities, ExecuteWaitsScaledGameTime) {
  int calls = 0;
  Host::Execute(0.5f, [&] { ++calls; });
  // The two steps straddle the delay: 0.48 is still short of 0.5, and 0.04 more makes 0.52.
  StepSeconds(0.48f);
  EXPECT_EQ(calls, 0);
  StepSeconds(0.04f);
  EXPECT_EQ(calls, 1);
}

TEST_F(MB_Utilities, IdsAreTheSmallestFreeOnesAndLogged) {
  int32_t ids[3] = {};
  for (int32_t& id : ids) Host::StartHostCoroutine(WaitForever(), id);
  EXPECT_EQ(ids[0], 0);
  EXPECT_EQ(ids[1], 1);
  EXPECT_EQ(ids[2], 2);
  EXPECT_TRUE(logCapture().Contains("Started coroutine with id 2"));

  Host::StopHostCoroutine(1);
  EXPECT_TRUE(logCapture().Contains("Stopped coroutine with id 1"));
  // No start hands out -5, so a 1 here must have been written by the call. It fills the gap
  // between 0 and 2 instead of taking 3.
  int32_t reused = -5;
  Host::StartHostCoroutine(WaitForever(), reused);
  EXPECT_EQ(reused, 1);
}

TEST_F(MB_Utilities, StoppingAnIdStopsItsRoutineAndAnUnknownIdDoesNothing) {
  int frames = 0;
  int32_t id = -1;
  Host::StartHostCoroutine(CountFrames(&frames), id);
  StepFrames(2);
  EXPECT_EQ(frames, 3);
  // The start wrote a log line, which has to go before the empty log can prove that stopping an
  // unknown id is silent.
  logCapture().Clear();
  Host::StopHostCoroutine(id + 7);
  EXPECT_TRUE(logCapture().entries().empty());
  Host::StopHostCoroutine(id);
  StepFrames(2);
  EXPECT_EQ(frames, 3);
}

TEST_F(MB_Utilities, AnEndedRoutineKeepsItsIdUntilStopped) {
  int32_t first = -1;
  // This routine finishes without ever suspending, yet id 0 stays taken, so the next start gets 1.
  Host::StartHostCoroutine([]() -> Routine { co_return; }(), first);
  StepFrames(1);
  int32_t second = -1;
  Host::StartHostCoroutine(WaitForever(), second);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(MB_Utilities, AllIdsTakenGivesMinusOneAndStartsNothing) {
  int32_t id = 0;
  for (int i = 0; i < Host::MAX_ROUTINE_COUNT; ++i) Host::StartHostCoroutine(WaitForever(), id);
  EXPECT_EQ(id, 999);
  int frames = 0;
  logCapture().Clear();
  Host::StartHostCoroutine(CountFrames(&frames), id);
  EXPECT_EQ(id, -1);
  // CountFrames would have made this 1 on its first step, so 0 shows that the refused routine was
  // not even begun.
  EXPECT_EQ(frames, 0);
  EXPECT_TRUE(logCapture().entries().empty());
}

TEST_F(MB_Utilities, ARoutineThatRegistersAnotherAtOnceGetsADifferentId) {
  // A static can be used without a capture. Captures would live in the temporary lambda, which is
  // gone once the start returns, while the coroutine could still read them.
  static int32_t inner = -1;
  inner = -1;
  int32_t outer = -1;
  Host::StartHostCoroutine(
      []() -> Routine {
        Host::StartHostCoroutine(WaitForever(), inner);
        co_await WaitNextFrame{};
      }(),
      outer);
  // The inner start runs during the outer routine's first step. The outer id must be reserved
  // before that step, or both would get 0.
  EXPECT_EQ(outer, 0);
  EXPECT_EQ(inner, 1);
}

TEST_F(MB_Utilities, ExecuteWhenActsEachTimeTheConditionHoldsAnew) {
  bool open = false;
  int calls = 0;
  Host::ExecuteWhen([&] { return open; }, [&] {
    ++calls;
    open = false;  // the usual use: acting makes the condition false again
  });
  StepFrames(3);
  EXPECT_EQ(calls, 0);
  open = true;
  StepFrames(1);
  EXPECT_EQ(calls, 1);
  StepFrames(3);
  EXPECT_EQ(calls, 1);
  open = true;
  StepFrames(1);
  EXPECT_EQ(calls, 2);
  // Every arming counts: the first, and one after each action.
  EXPECT_EQ(Host::Instance().emergency, 3);
}

TEST_F(MB_Utilities, ATrueConditionRunsUntilTheEmergencyLimit) {
  int calls = 0;
  Host::ExecuteWhen([] { return true; }, [&] { ++calls; });
  EXPECT_EQ(calls, 1);  // on its first step
  StepFrames(100);
  // Arming is counted once before the first action and once after each, so the arming that reaches
  // the limit comes after one action fewer than the limit.
  EXPECT_EQ(calls, Host::EMERGENCY_ITERATION_COUNT - 1);
  EXPECT_TRUE(logCapture().Contains("Emergency"));
  EXPECT_EQ(logCapture().Count(LogLevel::Error), 1u);

  // The count is never reset: a later conditional routine on the same host ends at once.
  int later = 0;
  Host::ExecuteWhen([] { return true; }, [&] { ++later; });
  EXPECT_EQ(later, 0);
}

