/*
 * Checks what a tween or sequence does when it repeats: which value each loop type gives, how
 * often callbacks fire and when it ends. Each test samples at times chosen to fall inside a known
 * loop, where a wrong loop type or a missed rewind would give another number. OnStepComplete fires
 * at the end of each loop, the last included, and OnComplete once after the final one. Endless
 * loops end only through Kill or Complete, or by being cut short inside a sequence.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/tween/TweenTestSupport.h"

class TweenLoops : public TweenTest {
 protected:
  // Steps to an absolute engine time instead of by an amount. It equals the tween's own time only
  // for tweens created at time zero, and must not lie behind the current time.
  void StepTo(float time) { StepSeconds(time - Time::time()); }
};

TEST_F(TweenLoops, TwoLoopsOfEachType) {
  struct Case {
    LoopType type;
    const char* name;
    // In loop two Restart repeats 5.2, Yoyo runs back to 10 - 5.2 = 4.8 and Incremental goes on
    // from 10 to 15.2.
    float firstHalf, secondHalf, end;
  };
  // 0 -> 10 in 0.5 s, sampled after 13 frames (52 % into loop one), 38 frames (52 % into loop
  // two) and 50 frames (the end).
  const Case cases[] = {
      {LoopType::Restart, "restart", 5.2f, 5.2f, 10.0f},
      {LoopType::Yoyo, "yoyo", 5.2f, 4.8f, 0.0f},
      {LoopType::Incremental, "incremental", 5.2f, 15.2f, 20.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tweened v;
    int steps = 0, completes = 0;
    Tween t = TweenOf(v, 10.0f, 0.5f)
                  .SetEase(Ease::Linear)
                  .SetLoops(2, c.type)
                  .OnStepComplete([&] { ++steps; })
                  .OnComplete([&] { ++completes; });
    // Counted in frames because the later cases start when the clock is already past zero.
    StepFrames(13);
    EXPECT_NEAR(v.value, c.firstHalf, 1e-3f);
    StepFrames(25);
    EXPECT_NEAR(v.value, c.secondHalf, 1e-3f);
    EXPECT_EQ(steps, 1);
    StepFrames(12);
    EXPECT_NEAR(v.value, c.end, 1e-4f);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
  }
}

TEST_F(TweenLoops, RestartJumpsBackToTheStartValueAtEachLoop) {
  Tweened v{1.0f};
  // No loop type is given, so this also checks that Restart is the default. Starting at 1 tells a
  // return to the start value from a return to zero.
  TweenOf(v, 11.0f, 0.5f).SetEase(Ease::Linear).SetLoops(3);
  // 0.02 s into a loop of 0.5 s is 4 %, so 1 + 10 * 0.04 = 1.4. Yoyo would give 10.6 and
  // Incremental 11.4.
  StepTo(0.52f);
  EXPECT_NEAR(v.value, 1.4f, 1e-3f);
  StepTo(1.02f);
  EXPECT_NEAR(v.value, 1.4f, 1e-3f);
}

TEST_F(TweenLoops, InfiniteLoopsRunUntilKilled) {
  Tweened v;
  int steps = 0;
  Tween t = TweenOf(v, 10.0f, 0.2f)
                .SetEase(Ease::Linear)
                .SetLoops(kInfiniteLoops, LoopType::Yoyo)
                .OnStepComplete([&] { ++steps; });
  // 10.1 / 0.2 = 50.5, so 50 loops are done and the next is halfway, where both directions give 5.
  StepTo(10.1f);
  EXPECT_TRUE(t.IsPlaying());
  EXPECT_NEAR(v.value, 5.0f, 0.01f);
  EXPECT_EQ(steps, 50);
  EXPECT_EQ(t.CompletedLoops(), 50);
  t.Kill();
  const float held = v.value;
  StepFrames(5);
  EXPECT_EQ(v.value, held);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenLoops, CompletingAnEndlessTweenEndsAtItsEndValue) {
  // Stopped during a backward (yoyo) loop and during a forward one.
  for (float at : {0.3f, 0.5f}) {
    SCOPED_TRACE(at);
    Tweened v;
    int completes = 0;
    Tween t = TweenOf(v, 10.0f, 0.2f)
                  .SetEase(Ease::Linear)
                  .SetLoops(kInfiniteLoops, LoopType::Yoyo)
                  .OnComplete([&] { ++completes; });
    StepSeconds(at);
    // An endless tween has no last loop to jump to. It ends at 10 in both cases, even when the
    // backward loop was heading for 0.
    t.Complete();
    EXPECT_EQ(v.value, 10.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
  }
}

TEST_F(TweenLoops, ZeroLoopsCountAsOne) {
  Tweened v;
  Tween t = TweenOf(v, 1.0f, 0.2f).SetLoops(0);
  EXPECT_EQ(t.Duration(), 0.2f);
  StepTo(0.2f);
  EXPECT_EQ(v.value, 1.0f);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenLoops, RestartingSequenceReplaysItsChildrenAndCallbacks) {
  Tweened a, b;
  int callbacks = 0, steps = 0, completes = 0;
  Tweens::Sequence()
      .Append(TweenOf(a, 1.0f, 0.2f).SetEase(Ease::Linear))
      .AppendCallback([&] { ++callbacks; })
      .Append(TweenOf(b, 1.0f, 0.2f).SetEase(Ease::Linear))
      .SetLoops(3)
      .OnStepComplete([&] { ++steps; })
      .OnComplete([&] { ++completes; });
  // Child b ended loop one at 1 and must read 0 again, though its slot has not come round yet. The
  // callback at 0.2 s has fired in loop one only.
  StepTo(0.5f);  // loop two, 0.1 s in: the children were rewound
  EXPECT_NEAR(a.value, 0.5f, 1e-3f);
  EXPECT_EQ(b.value, 0.0f);
  EXPECT_EQ(callbacks, 1);
  StepTo(1.2f);
  EXPECT_EQ(a.value, 1.0f);
  EXPECT_EQ(b.value, 1.0f);
  EXPECT_EQ(callbacks, 3);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenLoops, YoyoSequencePlaysBackAndFiresCallbacksOnTheWayBack) {
  Tweened a, b;
  int callbacks = 0;
  Sequence s = Tweens::Sequence()
                   .Append(TweenOf(a, 1.0f, 0.2f).SetEase(Ease::Linear))
                   .AppendCallback([&] { ++callbacks; })
                   .Append(TweenOf(b, 1.0f, 0.2f).SetEase(Ease::Linear))
                   .SetLoops(2, LoopType::Yoyo);
  // The 0.4 s timeline has been played for 0.1 s in reverse, so b is half undone and a is still at
  // its end. The callback at 0.2 is passed again only later.
  StepTo(0.5f);  // back to 0.3 along the timeline
  EXPECT_EQ(a.value, 1.0f);
  EXPECT_NEAR(b.value, 0.5f, 1e-3f);
  EXPECT_EQ(callbacks, 1);
  StepTo(0.8f);
  EXPECT_EQ(a.value, 0.0f);
  EXPECT_EQ(b.value, 0.0f);
  EXPECT_EQ(callbacks, 2);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenLoops, EndlessSequenceLoopsUntilKilled) {
  Tweened a;
  int callbacks = 0;
  Sequence s = Tweens::Sequence()
                   .Append(TweenOf(a, 1.0f, 0.1f).SetEase(Ease::Linear))
                   .AppendCallback([&] { ++callbacks; })
                   .SetLoops(kInfiniteLoops);
  // 2.04 / 0.1 = 20.4 loops. The callback sits exactly on the loop's end, so it must fire before
  // the wrap, neither lost nor doubled.
  StepTo(2.04f);
  EXPECT_EQ(callbacks, 20);
  EXPECT_NEAR(a.value, 0.4f, 1e-3f);
  EXPECT_TRUE(s.IsPlaying());
  s.Kill();
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenLoops, EndlessTweenInsideASequenceIsCutToOneLoop) {
  Tweened a;
  Sequence s =
      Tweens::Sequence().Append(TweenOf(a, 1.0f, 0.2f).SetLoops(kInfiniteLoops)).Append(TweenOf(a, 2.0f, 0.2f));
  EXPECT_NEAR(s.Duration(), 0.4f, 1e-6f);
  StepTo(0.4f);
  EXPECT_EQ(a.value, 2.0f);
  EXPECT_FALSE(s.IsActive());
}
