/*
 * Checks when routines start, resume and stop. The fixture puts a behaviour on a host object that
 * marks the fixed, update and late points of each frame in a journal; routines started on it write
 * to the same journal, so their position between the marks shows where they resumed. Other tests
 * count the steps a routine managed to run before it was stopped.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "tests/core/Recorder.h"
#include "tests/support/EngineTest.h"

using ::testing::ElementsAre;

namespace {
using Journal = std::vector<std::string>;

// Notes where in the frame it runs so routine resumption points can be checked against it.
class FrameMarks : public Behaviour {
 public:
  explicit FrameMarks(Journal& j) : journal(j) {}
  Journal& journal;

 protected:
  void OnFixedUpdate() override { journal.push_back("fixed"); }
  void OnUpdate() override { journal.push_back("update"); }
  void OnLateUpdate() override { journal.push_back("late"); }
};

// The label is taken by value so that the suspended coroutine owns its copy; the journal is a
// reference and must outlive the routine. A selector outside 0 to 3 would wait for nothing and run
// straight through.
Routine Resumes(Journal& j, std::string label, int which) {
  j.push_back(label + ":begin");
  switch (which) {
    case 0: co_await WaitNextFrame{}; break;
    case 1: co_await WaitEndOfFrame{}; break;
    case 2: co_await WaitPhysicsStep{}; break;
    case 3: co_await WaitSeconds(0.0f); break;
  }
  j.push_back(label + ":resumed");
}

// The count is one for the step run at the start plus one for each later resumption, which lets
// tests read off how long the routine lived.
Routine Forever(int& ticks) {
  for (;;) {
    ++ticks;
    co_await WaitNextFrame{};
  }
}
}  // namespace

class CoreRoutines : public EngineTest {
 protected:
  // The frame stepped here gets the host past its first frame, and the clear drops the marks it
  // left, so tests begin with an empty journal.
  void SetUp() override {
    object = &engine().CreateObject("Host");
    marks = &object->AddComponent<FrameMarks>(journal);
    StepFrames(1);
    journal.clear();
  }
  Journal journal;
  GameObject* object = nullptr;
  FrameMarks* marks = nullptr;
};

TEST_F(CoreRoutines, StartRoutineRunsTheFirstStepBeforeReturning) {
  marks->StartRoutine(Resumes(journal, "r", 0));
  EXPECT_THAT(journal, ElementsAre("r:begin"));
}

// Next frame and zero seconds resume between update and late update, a physics step right after
// the fixed update, and end of frame after late update.
TEST_F(CoreRoutines, EachAwaitableResumesAtItsPointOfTheFrame) {
  struct Case {
    int which;
    Journal expected;
  };
  const Case cases[] = {
      {0, {"r:begin", "fixed", "update", "r:resumed", "late"}},
      {1, {"r:begin", "fixed", "update", "late", "r:resumed"}},
      {2, {"r:begin", "fixed", "r:resumed", "update", "late"}},
      {3, {"r:begin", "fixed", "update", "r:resumed", "late"}},
  };
  for (const Case& c : cases) {
    journal.clear();
    marks->StartRoutine(Resumes(journal, "r", c.which));
    // A frame of 0.02 s holds exactly one physics step, hence the single "fixed" in each expected
    // list.
    engine().Step(0.02f);
    EXPECT_EQ(journal, c.expected) << "awaitable " << c.which;
  }
}

TEST_F(CoreRoutines, WaitSecondsUsesScaledTimeAndRealSecondsDoNot) {
  bool scaled = false, real = false;
  auto wait = [](bool& flag, bool useReal) -> Routine {
    if (useReal) {
      co_await WaitRealSeconds(1.0f);
    } else {
      co_await WaitSeconds(1.0f);
    }
    flag = true;
  };
  // At half speed the two waits part: after 51 frames of 0.02 s, 1.02 s of real time but only 0.51
  // s of game time have passed. The 50 further frames bring game time to 1.01 s.
  Time::SetTimeScale(0.5f);
  marks->StartRoutine(wait(scaled, false));
  marks->StartRoutine(wait(real, true));
  StepFrames(49);  // 0.98 s real, 0.49 s game
  EXPECT_FALSE(real);
  StepFrames(2);
  EXPECT_TRUE(real);
  EXPECT_FALSE(scaled);
  StepFrames(50);  // game time passes 1.0 s after the start
  EXPECT_TRUE(scaled);
}

TEST_F(CoreRoutines, WaitUntilGoesOnAtOnceWhenTrueAndOtherwiseChecksAfterUpdate) {
  int value = 0;
  auto body = [](Journal& j, int& v) -> Routine {
    // A condition that already holds does not suspend, so the entry below is written before
    // StartRoutine returns.
    co_await WaitUntil([] { return true; });
    j.push_back("passed-true");
    co_await WaitUntil([&v] { return v >= 3; });
    j.push_back("reached-" + std::to_string(v));
  };
  marks->StartRoutine(body(journal, value));
  EXPECT_THAT(journal, ElementsAre("passed-true"));
  for (int i = 0; i < 3; ++i) {
    ++value;
    engine().Step(0.02f);
  }
  EXPECT_THAT(journal, ::testing::Contains("reached-3"));
  EXPECT_EQ(journal.back(), "late");  // resumed after update, before late update
}

TEST_F(CoreRoutines, NestedRoutineRunsAtOnceAndTheOuterContinuesWhenItEnds) {
  auto inner = [](Journal& j) -> Routine {
    j.push_back("inner:begin");
    co_await WaitNextFrame{};
    j.push_back("inner:end");
  };
  // The inner lambda is a capture and lives in this closure, not in the coroutine, so the closure
  // has to exist when the routine reads it.
  auto outer = [inner](Journal& j) -> Routine {
    j.push_back("outer:begin");
    co_await inner(j);
    j.push_back("outer:end");
  };
  RoutineHandle h = marks->StartRoutine(outer(journal));
  EXPECT_THAT(journal, ElementsAre("outer:begin", "inner:begin"));
  EXPECT_TRUE(h.IsRunning());
  engine().Step(0.02f);
  // The outer routine continues in the same frame in which the inner one ends, with no extra frame
  // between them.
  EXPECT_THAT(journal, ElementsAre("outer:begin", "inner:begin", "fixed", "update", "inner:end",
                                   "outer:end", "late"));
  EXPECT_FALSE(h.IsRunning());
}

// One tick at the start and two from the frames give 3, even with the behaviour disabled.
// Switching the object off and on ends the routine for good, although no frame passes in between.
TEST_F(CoreRoutines, DeactivationStopsRoutinesButDisablingTheBehaviourDoesNot) {
  int ticks = 0;
  marks->StartRoutine(Forever(ticks));
  marks->SetEnabled(false);
  StepFrames(2);
  EXPECT_EQ(ticks, 3);
  object->SetActive(false);
  object->SetActive(true);
  StepFrames(2);
  EXPECT_EQ(ticks, 3);
}

TEST_F(CoreRoutines, StopRoutineAcceptsEndedHandlesAndStopAllStopsEverything) {
  int a = 0, b = 0;
  RoutineHandle ended = marks->StartRoutine(Resumes(journal, "x", 0));
  StepFrames(1);
  EXPECT_FALSE(ended.IsRunning());
  marks->StopRoutine(ended);  // harmless
  RoutineHandle ha = marks->StartRoutine(Forever(a));
  marks->StartRoutine(Forever(b));
  marks->StopRoutine(ha);
  StepFrames(1);
  // Routine a was stopped before any frame and keeps its first tick; b ran one frame more.
  // Stopping one handle leaves the owner's other routines running.
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  marks->StopAllRoutines();
  StepFrames(1);
  EXPECT_EQ(b, 2);
}

// A routine stopped from within its own body runs on to its next wait and is not resumed from
// there, so the last increment in each body is never reached.
TEST_F(CoreRoutines, ARoutineMayStopItselfOrDeactivateItsObject) {
  auto selfStop = [](FrameMarks* m, int& steps) -> Routine {
    ++steps;
    m->StopAllRoutines();  // takes effect at the next wait
    ++steps;
    co_await WaitNextFrame{};
    ++steps;
  };
  int steps = 0;
  marks->StartRoutine(selfStop(marks, steps));
  StepFrames(2);
  EXPECT_EQ(steps, 2);

  auto deactivate = [](GameObject* go, int& n) -> Routine {
    co_await WaitNextFrame{};
    ++n;
    go->SetActive(false);
    co_await WaitNextFrame{};
    ++n;
  };
  int n = 0;
  marks->StartRoutine(deactivate(object, n));
  StepFrames(3);
  EXPECT_EQ(n, 1);
}

// Even a delay of zero waits for a frame. With 0.5 s, nothing has happened after 0.48 s, the call
// has come by 0.52 s, and another second brings no repeat.
TEST_F(CoreRoutines, InvokeCallsOnceAfterTheDelayAndNeverSynchronously) {
  int calls = 0;
  marks->Invoke(0.0f, [&] { ++calls; });
  EXPECT_EQ(calls, 0);
  StepFrames(1);
  EXPECT_EQ(calls, 1);
  marks->Invoke(0.5f, [&] { ++calls; });
  StepSeconds(0.48f);
  EXPECT_EQ(calls, 1);
  StepSeconds(0.04f);
  EXPECT_EQ(calls, 2);
  StepSeconds(1.0f);
  EXPECT_EQ(calls, 2);
}

// On an inactive object not even the first step of the body runs, and the returned handle reports
// that it is not running.
TEST_F(CoreRoutines, InactiveObjectStartsNothing) {
  object->SetActive(false);
  int ticks = 0;
  RoutineHandle h = marks->StartRoutine(Forever(ticks));
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(ticks, 0);
}

TEST_F(CoreRoutines, DestroyingTheOwnerStopsItsRoutines) {
  int ticks = 0;
  marks->StartRoutine(Forever(ticks));
  Destroy(object);
  StepFrames(3);
  EXPECT_EQ(ticks, 2);  // the start, and the frame in which Destroy was asked
  EXPECT_EQ(engine().routines().activeCount(), 0u);
}
