/*
 * Checks single tweens by stepping the engine and comparing the value, the state the handle
 * reports and the callbacks run so far. Tests mostly tween a local Tweened, which also counts its
 * writes, so a tween that should be idle can be told from one rewriting the same value. Frames
 * last 0.02 s, so half a second is 25 steps. Settings are chained on when the tween is made,
 * because timing can no longer change once it has begun.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cmath>

#include "engine/core/Time.h"
#include "tests/tween/TweenTestSupport.h"

using ::testing::ElementsAre;

class TweenBasics : public TweenTest {};

TEST_F(TweenBasics, LinearTweenIsHalfWayAtHalfTimeAndExactlyAtTheEndAfterItsDuration) {
  Tweened v;
  Tween t = TweenOf(v, 10.0f, 1.0f).SetEase(Ease::Linear);
  StepSeconds(0.5f);
  EXPECT_NEAR(v.value, 5.0f, 1e-3f);
  EXPECT_TRUE(t.IsPlaying());
  EXPECT_NEAR(t.Elapsed(), 0.5f, 1e-4f);
  StepSeconds(0.5f);
  // Compared exactly: the last frame must leave the end value itself, not an interpolation close
  // to it. The finished tween then kills itself, as auto-kill is on by default.
  EXPECT_EQ(v.value, 10.0f);
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(t.IsPlaying());
}

TEST_F(TweenBasics, DefaultEaseIsOutQuad) {
  Tweened v;
  TweenOf(v, 10.0f, 1.0f);
  StepSeconds(0.5f);
  // OutQuad gives 1 - (1 - 0.5)^2 = 0.75 at half time, hence 7.5, where a linear tween would be at
  // 5.
  EXPECT_NEAR(v.value, 7.5f, 1e-3f);
}

TEST_F(TweenBasics, GenericTweensInterpolateEveryValueType) {
  Vector2 v2;
  Vector3 v3(1, 1, 1);
  Vector4 v4;
  Color color = Color::black;
  Quaternion rotation = Quaternion::identity;
  Tweens::To([&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2(2, -4), 1).SetEase(Ease::Linear);
  Tweens::To([&] { return v3; }, [&](Vector3 v) { v3 = v; }, Vector3(3, 5, -1), 1).SetEase(Ease::Linear);
  Tweens::To([&] { return v4; }, [&](Vector4 v) { v4 = v; }, Vector4(2, 4, 6, 8), 1).SetEase(Ease::Linear);
  Tweens::To([&] { return color; }, [&](Color c) { color = c; }, Color(1, 0.5f, 0, 0), 1)
      .SetEase(Ease::Linear);
  Tweens::To([&] { return rotation; }, [&](Quaternion q) { rotation = q; },
             Quaternion::Euler(0, 90, 0), 1)
      .SetEase(Ease::Linear);
  StepSeconds(0.5f);
  EXPECT_LT((v2 - Vector2(1, -2)).magnitude(), 1e-3f);
  // Each component moves on its own: from (1, 1, 1) to (3, 5, -1), half way is (2, 3, 0).
  EXPECT_LT((v3 - Vector3(2, 3, 0)).magnitude(), 1e-3f);
  EXPECT_LT((v4 - Vector4(1, 2, 3, 4)).magnitude(), 1e-3f);
  EXPECT_NEAR(color.r, 0.5f, 1e-3f);
  EXPECT_NEAR(color.g, 0.25f, 1e-3f);
  // Black starts opaque, so alpha runs from 1 down to 0.
  EXPECT_NEAR(color.a, 0.5f, 1e-3f);
  // Spherical: half the angle, not a normalised average of the ends.
  EXPECT_NEAR(Quaternion::Angle(rotation, Quaternion::Euler(0, 45, 0)), 0.0f, 0.05f);
}

TEST_F(TweenBasics, CustomCurvesShapeProgressAndNonNumbersFallBackToLinear) {
  Tweened cubic, broken;
  TweenOf(cubic, 8.0f, 1.0f).SetEase([](float t) { return t * t * t; });
  TweenOf(broken, 8.0f, 1.0f).SetEase([](float) { return std::nanf(""); });
  StepSeconds(0.5f);
  // The custom curve gives 0.5^3 = 0.125 of 8. The other returns NaN, which must not reach the
  // value, so linear progress puts it at 4.
  EXPECT_NEAR(cubic.value, 1.0f, 1e-3f);
  EXPECT_NEAR(broken.value, 4.0f, 1e-3f);
}

TEST_F(TweenBasics, StartValueIsReadWhenTheDelayIsOver) {
  Tweened v{2.0f};
  Journal journal;
  Tween t = TweenOf(v, 10.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear).OnStart([&] {
    journal.push_back("start");
  });
  StepSeconds(0.4f);
  EXPECT_EQ(v.writes, 0);
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(t.IsPlaying());  // waiting out its delay counts as playing
  v.value = 4.0f;              // moved by something else during the delay
  StepSeconds(0.1f);
  EXPECT_THAT(journal, ElementsAre("start"));
  StepSeconds(0.5f);
  EXPECT_NEAR(v.value, 7.0f, 1e-3f);  // half way from 4, not from 2
  // Delay still reports the configured time after it has run out, not what is left of it.
  EXPECT_EQ(t.Delay(), 0.5f);
}

TEST_F(TweenBasics, CallbacksComeInOrderStartOnceUpdateEachFrameCompleteOnce) {
  Tweened v;
  Journal journal;
  Journaled(TweenOf(v, 1.0f, 0.1f), journal);
  // The tween takes five frames of 0.02 s, and the fifth also brings the step, complete and kill
  // calls. The three frames beyond that must add nothing.
  StepFrames(8);
  EXPECT_THAT(journal, ElementsAre("start", "update", "update", "update", "update", "update", "step",
                                   "complete", "kill"));
  EXPECT_EQ(v.writes, 5);
}

TEST_F(TweenBasics, KillCompletesOnlyWhenAsked) {
  struct Case {
    bool complete;
    float value;
    Journal calls;  // callbacks run by the kill itself
  };
  const Case cases[] = {
      {false, 5.0f, {"kill"}},
      {true, 10.0f, {"update", "step", "complete", "kill"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.complete ? "kill(complete)" : "kill");
    Tweened v;
    Journal journal;
    Tween t = Journaled(TweenOf(v, 10.0f, 1.0f).SetEase(Ease::Linear), journal);
    StepSeconds(0.5f);
    // The journal already holds the start and the updates of the first half second, so only
    // entries after this point belong to the kill.
    const size_t before = journal.size();
    t.Kill(c.complete);
    EXPECT_NEAR(v.value, c.value, 1e-3f);
    EXPECT_EQ(Journal(journal.begin() + before, journal.end()), c.calls);
    EXPECT_FALSE(t.IsActive());
    const int writes = v.writes;
    // Longer than the half second the tween had left, so one still running would write again.
    StepSeconds(0.6f);
    EXPECT_EQ(v.writes, writes);
  }
}

TEST_F(TweenBasics, KillWithCompleteDuringTheDelayStartsAndEndsTheTween) {
  Tweened v{1.0f};
  Journal journal;
  Tween t = Journaled(TweenOf(v, 3.0f, 1.0f).SetDelay(1.0f).SetRelative(), journal);
  StepFrames(2);
  t.Kill(true);
  // Only two frames of the one-second delay have passed. Completing still reads the start value 1
  // and adds the relative 3.
  EXPECT_EQ(v.value, 4.0f);  // the start value was read, so relative counts from it
  EXPECT_THAT(journal, ElementsAre("start", "update", "step", "complete", "kill"));
}

TEST_F(TweenBasics, CompleteJumpsToTheEndAndEndsAnAutoKillTween) {
  Tweened v;
  int completes = 0;
  Tween t = TweenOf(v, 6.0f, 2.0f).OnComplete([&] { ++completes; });
  StepFrames(3);
  t.Complete();
  EXPECT_EQ(v.value, 6.0f);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(t.IsActive());
  // The handle outlives its tween: completing again does nothing and does not repeat the callback.
  t.Complete();
  StepFrames(3);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenBasics, PauseHoldsTheTweenAndPlayResumesIt) {
  Tweened v;
  Tween t = TweenOf(v, 10.0f, 1.0f).SetEase(Ease::Linear);
  StepSeconds(0.2f);
  t.Pause();
  const float held = v.value;
  StepSeconds(0.5f);
  EXPECT_EQ(v.value, held);
  EXPECT_FALSE(t.IsPlaying());
  EXPECT_TRUE(t.IsActive());
  EXPECT_NEAR(t.Elapsed(), 0.2f, 1e-4f);
  t.Play();
  StepSeconds(0.4f);
  // Paused time does not count: 0.2 s before and 0.4 s after the pause make 0.6 of the way.
  EXPECT_NEAR(v.value, 6.0f, 1e-3f);
}

TEST_F(TweenBasics, WithoutAutoKillAFinishedTweenStaysAndCanRestart) {
  Tweened v;
  int completes = 0;
  Tween t = TweenOf(v, 10.0f, 1.0f).SetEase(Ease::Linear).SetAutoKill(false).OnComplete([&] {
    ++completes;
  });
  StepSeconds(1.0f);
  EXPECT_TRUE(t.IsActive());
  EXPECT_TRUE(t.IsComplete());
  EXPECT_FALSE(t.IsPlaying());
  EXPECT_EQ(completes, 1);

  // A value unlike both ends shows that Restart writes the old start value back and does not read
  // a new one.
  v.value = 3.0f;
  t.Restart();
  EXPECT_EQ(v.value, 0.0f);  // back to the start value read the first time
  StepSeconds(0.5f);
  EXPECT_NEAR(v.value, 5.0f, 1e-3f);
  StepSeconds(0.5f);
  EXPECT_EQ(completes, 2);
  // Without auto-kill the tween stays active after completing, until it is killed explicitly.
  t.Kill();
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenBasics, RelativeEndCountsFromTheStart) {
  Tweened v{2.0f};
  TweenOf(v, 3.0f, 1.0f).SetRelative();
  StepSeconds(1.0f);
  // 2 + 3 = 5; taken as an absolute end, the value would stop at 3.
  EXPECT_EQ(v.value, 5.0f);
}

TEST_F(TweenBasics, FromJumpsToTheGivenValueAtOnceAndTweensBack) {
  Tweened v{2.0f};
  TweenOf(v, 8.0f, 1.0f).SetEase(Ease::Linear).From();
  // The jump happens in the call itself, before any frame. The tween then runs from 8 back to the
  // 2 it found, passing 5 half way.
  EXPECT_EQ(v.value, 8.0f);
  StepSeconds(0.5f);
  EXPECT_NEAR(v.value, 5.0f, 1e-3f);
  StepSeconds(0.5f);
  EXPECT_EQ(v.value, 2.0f);
}

TEST_F(TweenBasics, GotoShowsThatMomentAndPlaysOnlyWhenAsked) {
  Tweened v;
  Tween t = TweenOf(v, 10.0f, 1.0f).SetEase(Ease::Linear);
  t.Goto(0.25f);
  EXPECT_NEAR(v.value, 2.5f, 1e-4f);
  // Goto without the second argument leaves the tween paused, so stepping does not move it on from
  // 2.5.
  StepSeconds(0.2f);
  EXPECT_NEAR(v.value, 2.5f, 1e-4f);
  t.Goto(0.5f, true);
  StepSeconds(0.2f);
  // Playing on from 0.5 s for another 0.2 s gives 0.7 of the way.
  EXPECT_NEAR(v.value, 7.0f, 1e-3f);
  // A time past the end is held to the end, which completes the tween and so kills it.
  t.Goto(5.0f);
  EXPECT_EQ(v.value, 10.0f);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenBasics, TimeScaleSlowsTweensUnlessTheyIgnoreIt) {
  Tweened scaled, unscaled;
  TweenOf(scaled, 10.0f, 1.0f).SetEase(Ease::Linear);
  TweenOf(unscaled, 10.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
  Time::SetTimeScale(0.5f);
  StepFrames(25);  // half a second of real time
  EXPECT_NEAR(scaled.value, 2.5f, 1e-3f);
  EXPECT_NEAR(unscaled.value, 5.0f, 1e-3f);
  Time::SetTimeScale(0.0f);
  StepFrames(5);
  // At a time scale of zero the scaled tween stands still, while the other moves on by five
  // frames, or 0.1 s, from 5 to 6.
  EXPECT_NEAR(scaled.value, 2.5f, 1e-3f);
  EXPECT_NEAR(unscaled.value, 6.0f, 1e-3f);
}

TEST_F(TweenBasics, ZeroDurationTweenEndsOnItsFirstFrame) {
  Tweened v;
  int completes = 0;
  TweenOf(v, 4.0f, 0.0f).OnComplete([&] { ++completes; });
  TweenOf(v, 4.0f, -1.0f);  // a negative duration counts as zero
  StepFrames(1);
  EXPECT_EQ(v.value, 4.0f);
  EXPECT_EQ(completes, 1);
  // Zero playing shows that the tween with the negative duration has ended as well.
  EXPECT_EQ(Tweens::TotalPlaying(), 0);
}

TEST_F(TweenBasics, GenericTweenWithoutGetterOrSetterIsRefused) {
  float x = 0;
  Tween t = Tweens::To(std::function<float()>{}, [&](float v) { x = v; }, 1.0f, 1.0f);
  // The refusal gives back an inactive handle and a log line, so the caller can go on using the
  // handle.
  EXPECT_FALSE(t.IsActive());
  EXPECT_TRUE(logCapture().ContainsSubstring("getter and a setter"));
  StepFrames(3);
  EXPECT_EQ(x, 0.0f);
}

TEST_F(TweenBasics, NewerTweenOnTheSameValueWins) {
  Tweened v;
  TweenOf(v, 10.0f, 0.5f);
  TweenOf(v, -10.0f, 0.5f);
  StepSeconds(0.5f);
  // Both tweens run over the same half second towards opposite ends, and the one made later
  // decides the result.
  EXPECT_EQ(v.value, -10.0f);
}

TEST_F(TweenBasics, TweenMadeInACallbackStartsOnTheNextFrame) {
  Tweened a, b;
  TweenOf(a, 1.0f, 0.1f).OnComplete([&] { TweenOf(b, 1.0f, 0.1f); });
  // The first tween completes on the fifth frame and makes the second one there. That same frame
  // must not advance the new tween; its first write comes on the sixth.
  StepFrames(5);
  EXPECT_EQ(a.value, 1.0f);
  EXPECT_EQ(b.writes, 0);
  StepFrames(1);
  EXPECT_EQ(b.writes, 1);
}

TEST_F(TweenBasics, TotalPlayingCountsRunningAndDelayedTweensButNotPausedOnes) {
  Tweened a, b, c;
  TweenOf(a, 1.0f, 1.0f);
  TweenOf(b, 1.0f, 1.0f).SetDelay(0.5f);
  TweenOf(c, 1.0f, 1.0f).Pause();
  EXPECT_EQ(Tweens::TotalPlaying(), 2);
  // The first tween has ended here. The delayed one needs 0.5 + 1.0 = 1.5 s, so it is the one
  // still counted.
  StepSeconds(1.0f);
  EXPECT_EQ(Tweens::TotalPlaying(), 1);
  StepSeconds(0.5f);
  EXPECT_EQ(Tweens::TotalPlaying(), 0);
}

TEST_F(TweenBasics, DurationAndLoopQueries) {
  Tweened v;
  Tween looped = TweenOf(v, 1.0f, 0.5f).SetLoops(3);
  Tween endless = TweenOf(v, 1.0f, 0.5f).SetLoops(kInfiniteLoops);
  EXPECT_EQ(looped.Duration(false), 0.5f);
  EXPECT_EQ(looped.Duration(), 1.5f);
  EXPECT_TRUE(std::isinf(endless.Duration()));
  // Loops take 0.5 s each, so 1.2 s is two whole loops and 0.2 s of the third. Passing false asks
  // for the time within one loop, otherwise all loops are counted.
  StepSeconds(1.2f);
  EXPECT_EQ(looped.CompletedLoops(), 2);
  EXPECT_NEAR(looped.Elapsed(false), 0.2f, 1e-4f);
  EXPECT_NEAR(looped.Elapsed(), 1.2f, 1e-4f);
}

TEST_F(TweenBasics, TimingCannotChangeOnceTheTweenHasBegun) {
  Tweened v;
  Tween t = TweenOf(v, 10.0f, 1.0f).SetEase(Ease::Linear);
  StepSeconds(0.5f);
  // Calls that come too late are logged and ignored. Had the delay been taken, the tween would not
  // reach its end after one second in all.
  t.SetDelay(2.0f).SetRelative();
  EXPECT_TRUE(logCapture().ContainsSubstring("SetDelay ignored"));
  EXPECT_TRUE(logCapture().ContainsSubstring("SetRelative ignored"));
  StepSeconds(0.5f);
  EXPECT_EQ(v.value, 10.0f);
}
