/*
 * Checks the timing of an item's repeating interaction routine: the first attempt runs inside the
 * start call, later ones follow the interval, and stopping a running routine imposes a cooldown.
 * ProbeItem records the time and level of its attempts, and the tests step the engine clock
 * between calls to see when the next one falls. The rest covers repeated starts, deactivation, the
 * event order on destruction and dropping subscribers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "tests/crusher/CrusherTestSupport.h"
#include "tests/support/EngineTest.h"

namespace {

using crusher_test::ProbeItem;

// Named after the class under test; inside this namespace the global class is ::InteractableItemBase.
class InteractableItemBase : public EngineTest {
 protected:
  ProbeItem& MakeItem() { return engine().CreateObject("Item").AddComponent<ProbeItem>(); }
  static constexpr float kFrame = TestEngine::kFrame;
};

TEST_F(InteractableItemBase, FirstAttemptIsImmediateAndLaterOnesFollowTheInterval) {
  // Moves the clock off zero, so the first attempt's recorded time is compared with a real start
  // time.
  StepFrames(3);
  ProbeItem& item = MakeItem();
  const float start = Time::time();
  item.StartInteractionCoroutine(0.25f, 2);
  ASSERT_EQ(item.attempts(), 1);  // inside the start call
  EXPECT_FLOAT_EQ(item.times[0], start);
  EXPECT_TRUE(item.HasRunningInteraction());

  StepSeconds(1.0f);
  // With attempts at 0, 0.25, 0.5 and 0.75 s, each late by up to a frame, four fit into the
  // second; the one due at 1.0 s may slip past it.
  ASSERT_GE(item.attempts(), 4);
  for (size_t i = 1; i < item.times.size(); ++i) {
    const float gap = item.times[i] - item.times[i - 1];
    EXPECT_GE(gap, 0.25f - 1e-4f) << "attempt " << i;
    EXPECT_LE(gap, 0.25f + kFrame + 1e-4f) << "attempt " << i;
  }
  for (int32_t level : item.levels) EXPECT_EQ(level, 2);
}

TEST_F(InteractableItemBase, RestartWithinTheCooldownWaitsThenAttemptsAtOnce) {
  ProbeItem& item = MakeItem();
  // The cooldown comes from this field, not from the 0.25 s given to the start call, so the two
  // values differ to tell them apart.
  item.interactionInterval = 0.75f;
  item.StartInteractionCoroutine(0.25f, 0);
  StepSeconds(0.1f);
  const float stopTime = Time::time();
  item.StopInteractionCoroutine();
  EXPECT_FALSE(item.HasRunningInteraction());
  EXPECT_FLOAT_EQ(item.nextInteractionTime, stopTime + 0.75f);

  item.StartInteractionCoroutine(0.25f, 0);
  EXPECT_EQ(item.attempts(), 1) << "no attempt while cooling";
  // Counted from the stop, 0.7 s is still inside the 0.75 s cooldown and the next 0.1 s passes its
  // end, so the waiting routine attempts then without a further 0.25 s.
  StepSeconds(0.7f);
  EXPECT_EQ(item.attempts(), 1);
  StepSeconds(0.1f);
  ASSERT_EQ(item.attempts(), 2);
  EXPECT_GE(item.times[1], stopTime + 0.75f - 1e-4f);
  EXPECT_LE(item.times[1], stopTime + 0.75f + kFrame + 1e-4f);
}

TEST_F(InteractableItemBase, StartingAgainKeepsTheRunningRoutine) {
  ProbeItem& item = MakeItem();
  item.StartInteractionCoroutine(1.0f, 1);
  // Ignored because a routine is already running. Had it taken over, 0.05 s intervals would give
  // many attempts within the half second below, at level 7.
  item.StartInteractionCoroutine(0.05f, 7);
  EXPECT_EQ(item.attempts(), 1);
  StepSeconds(0.5f);
  EXPECT_EQ(item.attempts(), 1) << "the second start did not bring its shorter interval";
  StepSeconds(0.6f);
  ASSERT_EQ(item.attempts(), 2);
  EXPECT_EQ(item.levels, (std::vector<int32_t>{1, 1}));
}

TEST_F(InteractableItemBase, StoppingWithoutARoutineLeavesTheCooldownAlone) {
  ProbeItem& item = MakeItem();
  StepFrames(5);
  item.StopInteractionCoroutine();
  EXPECT_FLOAT_EQ(item.nextInteractionTime, 0.0f);
  item.StartInteractionCoroutine(0.25f, 0);
  EXPECT_EQ(item.attempts(), 1);
}

TEST_F(InteractableItemBase, DestroyingAttemptDisablesThenReportsTheTick) {
  std::vector<std::string> journal;
  ProbeItem& item = MakeItem();
  item.journal = &journal;
  // The attempts fall at 0 and 0.1 s, both within the 0.15 s stepped. The first does not destroy
  // the item and so reports no tick; the second disables it before the tick is raised.
  item.attemptsToDestroy = 2;
  item.OnItemDisabled.Subscribe([&] { journal.push_back("item-disabled"); });
  item.OnSuccessfulInteractionTick.Subscribe([&] { journal.push_back("tick"); });
  item.StartInteractionCoroutine(0.1f, 0);
  StepSeconds(0.15f);
  EXPECT_EQ(journal, (std::vector<std::string>{"attempt", "attempt", "disable", "item-disabled", "tick"}));
}

TEST_F(InteractableItemBase, DeactivatedItemCanBeGroundAgainWhenBackInPlay) {
  ProbeItem& item = MakeItem();
  item.StartInteractionCoroutine(0.25f, 0);
  item.gameObject().SetActive(false);  // leaving play ends the routine
  EXPECT_FALSE(item.HasRunningInteraction());
  item.gameObject().SetActive(true);
  // No time passes between the two starts, so the immediate second attempt shows that deactivation
  // left no cooldown in force.
  item.StartInteractionCoroutine(0.25f, 3);
  EXPECT_EQ(item.attempts(), 2);
  EXPECT_EQ(item.levels.back(), 3);
}

TEST_F(InteractableItemBase, ResetDisableEventDropsEverySubscriber) {
  ProbeItem& item = MakeItem();
  int calls = 0;
  item.OnItemDisabled.Subscribe([&] { ++calls; });
  item.OnItemDisabled.Subscribe([&] { ++calls; });
  item.ResetDisableEvent();
  item.TryDisableSelf();
  EXPECT_EQ(calls, 0);
}

}  // namespace
