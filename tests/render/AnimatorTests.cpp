/*
 * Drives an Animator through bool parameters and checks the transforms it writes. Each state names
 * a parameter, a pose and a transition time; stepping the engine lets the animator pick a state
 * and blend towards its pose, or back to the rest pose when no state matches. The tests mostly
 * read the scale of one object and compare it with what the elapsed time should give.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Animator.h"
#include "tests/math/MathTestSupport.h"
#include "tests/support/EngineTest.h"

class RenderAnimator : public EngineTest {
 protected:
  void SetUp() override {
    body = &engine().CreateObject("Crystal");
    // The position is away from zero so that a test can tell an untouched position from one that
    // was reset.
    body->transform().SetLocalPosition({0, 1, 0});
    animator = &body->AddComponent<Animator>();
  }
  // A state that drives only the scale: the empty optionals leave position and rotation undriven.
  AnimatorState Grow(float transition = 0.5f) {
    AnimatorState s;
    s.name = "Big";
    s.parameter = "Pulse";
    s.pose = {{&body->transform(), std::nullopt, std::nullopt, Vector3(2, 2, 2)}};
    s.transitionDuration = transition;
    return s;
  }
  // One axis is enough, since the poses here scale all three alike.
  float ScaleX() const { return body->transform().localScale().x; }

  GameObject* body = nullptr;
  Animator* animator = nullptr;
};

TEST_F(RenderAnimator, BoolParameterMovesThePoseOverTheTransitionAndBack) {
  animator->AddState(Grow(0.5f));
  // Pulse is still false, so no state matches and the name is empty.
  StepFrames(2);
  EXPECT_EQ(animator->currentStateName(), "");
  EXPECT_FLOAT_EQ(ScaleX(), 1.0f);

  animator->SetBool("Pulse", true);
  EXPECT_TRUE(animator->GetBool("Pulse"));
  float last = ScaleX();
  // A linear blend from 1 to 2 over 0.5 s stands at 1.48 after 0.24 s, inside the tolerance around
  // 1.5.
  StepSeconds(0.24f);
  EXPECT_EQ(animator->currentStateName(), "Big");
  EXPECT_TRUE(animator->isInTransition());
  EXPECT_NEAR(ScaleX(), 1.5f, 0.05f) << "half way after half the transition";
  for (int frame = 0; frame < 10; ++frame) {
    StepFrames(1);
    EXPECT_GE(ScaleX(), last);
    last = ScaleX();
  }
  StepSeconds(0.1f);
  EXPECT_FALSE(animator->isInTransition());
  EXPECT_TRUE(VecNear(body->transform().localScale(), {2, 2, 2}, 1e-5f));
  EXPECT_TRUE(VecNear(body->transform().localPosition(), {0, 1, 0}, 1e-6f))
      << "undriven parts stay";

  animator->SetBool("Pulse", false);
  // The way back takes the same 0.5 s, so 0.26 s leads from 2 to about 1.48.
  StepSeconds(0.26f);
  EXPECT_NEAR(ScaleX(), 1.5f, 0.05f);
  StepSeconds(0.3f);
  EXPECT_TRUE(VecNear(body->transform().localScale(), Vector3::one, 1e-5f)) << "back to rest";
}

TEST_F(RenderAnimator, SwingingStatePulsesUntilItsParameterDrops) {
  AnimatorState pulse;
  pulse.name = "Pulse";
  pulse.parameter = "Pulse";
  pulse.pose = {{&body->transform(), std::nullopt, std::nullopt, Vector3::one}};
  pulse.swing = {{&body->transform(), std::nullopt, std::nullopt, Vector3(1.2f, 1.2f, 1.2f)}};
  pulse.swingPeriod = 0.4f;
  // No transition, so the samples below show the swing itself rather than a blend into it.
  pulse.transitionDuration = 0.0f;
  animator->AddState(pulse);
  animator->SetBool("Pulse", true);
  // Both start outside the range of the swing, so the first frame replaces them.
  float low = 10, high = 0;
  for (int frame = 0; frame < 100; ++frame) {
    StepFrames(1);
    low = std::min(low, ScaleX());
    high = std::max(high, ScaleX());
  }
  EXPECT_NEAR(low, 1.0f, 0.01f);
  EXPECT_NEAR(high, 1.2f, 0.01f);
  animator->SetBool("Pulse", false);
  StepFrames(2);
  EXPECT_TRUE(VecNear(body->transform().localScale(), Vector3::one, 1e-5f));
}

TEST_F(RenderAnimator, FirstMatchingStateWinsAndAStateWithoutParameterIsTheDefault) {
  GameObject& lid = engine().CreateObject("Lid", &body->transform());
  AnimatorState open;
  open.name = "Open";
  open.parameter = "Open";
  open.pose = {{&lid.transform(), std::nullopt, Quaternion::Euler(-90, 0, 0), std::nullopt}};
  open.transitionDuration = 0.2f;
  AnimatorState locked;
  locked.name = "Locked";
  locked.parameter = "Unlocked";
  // This state holds while its parameter is false.
  locked.whenValue = false;
  locked.pose = {{&lid.transform(), Vector3(0, -0.1f, 0), std::nullopt, std::nullopt}};
  // Without a parameter this state matches at any time, so it has to be added last; placed earlier
  // it would hide the states behind it.
  AnimatorState idle;
  idle.name = "Idle";
  idle.pose = {{&lid.transform(), Vector3(0, 0.5f, 0), std::nullopt, std::nullopt}};
  animator->AddState(open);
  animator->AddState(locked);
  animator->AddState(idle);

  StepFrames(1);
  EXPECT_EQ(animator->currentStateName(), "Locked") << "Unlocked reads false until set";
  EXPECT_TRUE(VecNear(lid.transform().localPosition(), {0, -0.1f, 0}, 1e-6f))
      << "first pose at once";
  animator->SetBool("Unlocked", true);
  StepSeconds(0.5f);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  EXPECT_TRUE(VecNear(lid.transform().localPosition(), {0, 0.5f, 0}, 1e-5f));
  // Open and Idle both match now, and Open wins because it was added first.
  animator->SetBool("Open", true);
  StepSeconds(0.3f);
  EXPECT_EQ(animator->currentStateName(), "Open");
  EXPECT_TRUE(SameRotation(lid.transform().localRotation(), Quaternion::Euler(-90, 0, 0)));
  EXPECT_TRUE(VecNear(lid.transform().localPosition(), Vector3::zero, 1e-5f)) << "unset parts rest";
}

TEST_F(RenderAnimator, ChangingStateMidTransitionBlendsOnFromWhereItIs) {
  animator->AddState(Grow(1.0f));
  StepFrames(1);
  animator->SetBool("Pulse", true);
  StepSeconds(0.5f);
  const float midway = ScaleX();
  ASSERT_GT(midway, 1.3f);
  animator->SetBool("Pulse", false);
  // A blend restarted from either end would show 2 or 1 here instead of a value near 1.5.
  StepFrames(1);
  EXPECT_NEAR(ScaleX(), midway, 0.05f) << "no jump back to the start";
  EXPECT_LT(ScaleX(), midway);
}

TEST_F(RenderAnimator, SettledPoseIsLeftAloneAndSpeedScalesTime) {
  animator->AddState(Grow(0.2f));
  animator->SetBool("Pulse", true);
  StepSeconds(0.4f);
  ASSERT_FLOAT_EQ(ScaleX(), 2.0f);
  // The 0.2 s transition is over, so the animator has stopped writing and the foreign scale must
  // survive.
  body->transform().SetLocalScale({3, 3, 3});  // someone else moves it
  StepFrames(5);
  EXPECT_FLOAT_EQ(ScaleX(), 3.0f);

  animator->SetBool("Pulse", false);
  // The change back to rest is due but stands still at speed 0.
  animator->SetSpeed(0.0f);
  StepSeconds(1.0f);
  EXPECT_FLOAT_EQ(ScaleX(), 3.0f) << "a stopped animator does not move";
  animator->SetSpeed(2.0f);
  // At double speed 0.1 s counts as 0.2 s, just the length of the transition.
  StepSeconds(0.1f);
  EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
}

TEST_F(RenderAnimator, DestroyedTargetIsSkipped) {
  GameObject& gem = engine().CreateObject("Gem");
  AnimatorState s = Grow(0.3f);
  s.pose.push_back({&gem.transform(), Vector3(0, 3, 0), std::nullopt, std::nullopt});
  animator->AddState(s);
  Destroy(&gem);
  // Gives the destruction a frame to take effect before the state that targets the gem starts.
  StepFrames(1);
  animator->SetBool("Pulse", true);
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(ScaleX(), 2.0f);
  EXPECT_FALSE(animator->GetBool("Unknown"));
}
