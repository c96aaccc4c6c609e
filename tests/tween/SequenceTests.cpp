/*
 * Checks how a sequence places tweens, intervals and callbacks on one timeline and then drives
 * them. Append adds at the end, Join starts with the last appended item, and Insert and
 * PrependInterval place by time. Once inside, a child follows the sequence's clock, pausing,
 * playing and ending with it, and its own handle no longer controls it. A sequence must be filled
 * before its first frame, because later additions are refused with a log message.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "tests/tween/TweenTestSupport.h"

using ::testing::ElementsAre;

class TweenSequence : public TweenTest {
 protected:
  // Runs from 0 to 1 in a straight line, so the value read is the share of the duration that has
  // passed.
  static Tween Linear(Tweened& v, float duration) {
    return TweenOf(v, 1.0f, duration).SetEase(Ease::Linear);
  }
  void StepTo(float time) { StepSeconds(time - Time::time()); }
};

TEST_F(TweenSequence, AppendPlaysTweensOneAfterAnother) {
  Tweened a, b;
  Sequence s = Tweens::Sequence().Append(Linear(a, 0.5f)).Append(Linear(b, 0.5f));
  EXPECT_EQ(s.Duration(), 1.0f);
  StepTo(0.24f);
  EXPECT_NEAR(a.value, 0.48f, 1e-3f);
  // Counts writes because a value of 0 would look the same whether b was untouched or had been set
  // to its start.
  EXPECT_EQ(b.writes, 0);
  // Child b is 0.24 s into its slot: (0.74 - 0.5) / 0.5 = 0.48.
  StepTo(0.74f);
  EXPECT_EQ(a.value, 1.0f);
  EXPECT_NEAR(b.value, 0.48f, 1e-3f);
  StepTo(1.0f);
  EXPECT_EQ(b.value, 1.0f);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequence, JoinInsertAndIntervalsPlaceTweensOnTheTimeline) {
  Tweened a, b, c, d;
  // Slots after the prepended 0.1 s: a [0.1, 0.5], b [0.1, 0.3], d [0.2, 0.4], c [0.7, 1.1].
  Sequence s = Tweens::Sequence()
                   .Append(Linear(a, 0.4f))
                   .Join(Linear(b, 0.2f))
                   .AppendInterval(0.2f)
                   .Append(Linear(c, 0.4f))
                   .Insert(0.1f, Linear(d, 0.2f))
                   .PrependInterval(0.1f);
  EXPECT_NEAR(s.Duration(), 1.1f, 1e-6f);

  // Lies outside the range 0 to 1, so it cannot be mistaken for a real value.
  constexpr float kNotStarted = -1.0f;
  struct Sample {
    float time, a, b, c, d;
  };
  const Sample samples[] = {
      {0.06f, kNotStarted, kNotStarted, kNotStarted, kNotStarted},
      {0.26f, 0.4f, 0.8f, kNotStarted, 0.3f},
      {0.6f, 1.0f, 1.0f, kNotStarted, 1.0f},
      {0.9f, 1.0f, 1.0f, 0.5f, 1.0f},
      {1.1f, 1.0f, 1.0f, 1.0f, 1.0f},
  };
  for (const Sample& sample : samples) {
    StepTo(sample.time);
    SCOPED_TRACE("at " + std::to_string(sample.time));
    const std::pair<const Tweened*, float> expected[] = {
        {&a, sample.a}, {&b, sample.b}, {&c, sample.c}, {&d, sample.d}};
    for (auto [tweened, value] : expected) {
      if (value == kNotStarted) {
        EXPECT_EQ(tweened->writes, 0);
      } else {
        EXPECT_NEAR(tweened->value, value, 1e-3f);
      }
    }
  }
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequence, CallbacksFireOnceWhenTheirTimeIsReached) {
  Journal journal;
  std::vector<float> times;
  auto note = [&](const char* what) {
    // The text is captured by value because the parameter is gone once this outer lambda returns.
    return [&, what] {
      journal.push_back(what);
      times.push_back(Time::time());
    };
  };
  Tweens::Sequence()
      .AppendInterval(0.3f)
      .AppendCallback(note("appended"))
      .InsertCallback(0.1f, note("inserted"))
      .AppendInterval(0.2f)
      .AppendCallback(note("last"));
  StepSeconds(1.0f);
  EXPECT_THAT(journal, ElementsAre("inserted", "appended", "last"));
  ASSERT_EQ(times.size(), 3u);
  const float due[] = {0.1f, 0.3f, 0.5f};
  for (size_t i = 0; i < 3; ++i) {
    // A callback can fire no earlier than its time and at the latest on the next frame, hence the
    // window of 0.02 s plus a little for rounding.
    EXPECT_GE(times[i], due[i] - 1e-4f);
    EXPECT_LT(times[i], due[i] + 0.02f + 1e-4f);
  }
}

TEST_F(TweenSequence, EachTweenReadsItsStartValueWhenItsSlotBegins) {
  Transform& t = MakeObject();
  Tweens::Sequence()
      .Append(DoMoveX(t, 2.0f, 0.5f).SetEase(Ease::Linear))
      .Append(DoMoveX(t, 5.0f, 0.5f).SetEase(Ease::Linear))
      .Join(DoMoveY(t, 1.0f, 0.5f).SetEase(Ease::Linear));
  // The second move is 52 % done and must start from x = 2: 2 + 3 * 0.52 = 3.56. A start value
  // read at creation would give 2.6.
  StepTo(0.76f);
  EXPECT_NEAR(t.position().x, 2.0f + 3.0f * 0.52f, 1e-3f);
  EXPECT_NEAR(t.position().y, 0.52f, 1e-3f);
  StepTo(1.0f);
  EXPECT_LT((t.position() - Vector3(5, 1, 0)).magnitude(), 1e-5f);
}

TEST_F(TweenSequence, SequenceCallbacksWrapTheChildren) {
  Tweened a;
  Journal journal;
  Journaled(Tweens::Sequence().Append(Journaled(Linear(a, 0.04f), journal, "a:")), journal, "s:");
  StepFrames(3);
  // The sequence starts before its child but updates after it. The completed child is not killed
  // until the sequence ends, just before the sequence's own kill.
  EXPECT_THAT(journal, ElementsAre("s:start", "a:start", "a:update", "s:update",          // frame 1
                                   "a:update", "a:step", "a:complete", "s:update",        // frame 2
                                   "s:step", "s:complete", "a:kill", "s:kill"));
}

TEST_F(TweenSequence, EaseAppliesOverTheWholeSequenceAndDefaultsToLinear) {
  Tweened plain, eased;
  Tweens::Sequence().Append(Linear(plain, 1.0f));
  // The ease bends the sequence's time, so at half time the linear child stands at 0.5 * 0.5 =
  // 0.25.
  Tweens::Sequence().Append(Linear(eased, 1.0f)).SetEase(Ease::InQuad);
  StepSeconds(0.5f);
  EXPECT_NEAR(plain.value, 0.5f, 1e-3f);
  EXPECT_NEAR(eased.value, 0.25f, 1e-3f);
}

TEST_F(TweenSequence, NestedSequencesPlayInTheirSlot) {
  Tweened a, b, c;
  Sequence inner = Tweens::Sequence().Append(Linear(a, 0.2f)).Append(Linear(b, 0.2f));
  Sequence outer = Tweens::Sequence().Append(Linear(c, 0.2f)).Append(inner);
  EXPECT_NEAR(outer.Duration(), 0.6f, 1e-6f);
  // The inner sequence begins at 0.2, so it is 0.1 s in and its first child is halfway.
  StepTo(0.3f);
  EXPECT_EQ(c.value, 1.0f);
  EXPECT_NEAR(a.value, 0.5f, 1e-3f);
  EXPECT_EQ(b.writes, 0);
  StepTo(0.6f);
  EXPECT_EQ(b.value, 1.0f);
  EXPECT_FALSE(inner.IsActive());
}

TEST_F(TweenSequence, ChildDelayCountsInsideItsSlot) {
  Tweened a, b;
  Sequence s =
      Tweens::Sequence().Append(Linear(a, 0.2f).SetDelay(0.1f)).Append(Linear(b, 0.2f));
  // The delay lengthens the slot: 0.1 + 0.2 + 0.2. Child a moves from 0.1 to 0.3, and b follows
  // from 0.3.
  EXPECT_NEAR(s.Duration(), 0.5f, 1e-6f);
  StepTo(0.08f);
  EXPECT_EQ(a.writes, 0);
  StepTo(0.2f);
  EXPECT_NEAR(a.value, 0.5f, 1e-3f);
  StepTo(0.4f);
  EXPECT_NEAR(b.value, 0.5f, 1e-3f);
}

TEST_F(TweenSequence, ChildrenAreDrivenByTheSequenceOnly) {
  Tweened a, b, c;
  Tween first = Linear(a, 0.5f);
  Sequence s = Tweens::Sequence().Append(first).Join(Linear(b, 0.5f)).Append(Linear(c, 0.5f));
  // Only the sequence counts as playing, not its three children.
  EXPECT_EQ(Tweens::TotalPlaying(), 1);
  StepTo(0.2f);
  s.Pause();
  first.Play();  // ignored: the sequence decides
  first.Kill();  // ignored too
  EXPECT_TRUE(logCapture().ContainsSubstring("Kill ignored: the tween is inside a sequence"));
  const float held = a.value;
  StepTo(0.5f);
  EXPECT_EQ(a.value, held);
  EXPECT_TRUE(first.IsActive());
  EXPECT_FALSE(first.IsPlaying());
  s.Play();
  // The child never got an accepted Play call; its state is that of the sequence.
  EXPECT_TRUE(first.IsPlaying());
  s.Kill();
  EXPECT_FALSE(first.IsActive());
  EXPECT_EQ(Tweens::TotalPlaying(), 0);
}

TEST_F(TweenSequence, RefusesTweensThatCannotJoin) {
  Tweened a, b;
  Tween started = Linear(a, 1.0f);
  Sequence other = Tweens::Sequence();
  Tween taken = Linear(b, 0.5f);
  other.Append(taken);
  // One frame makes `started` begin and `other` start playing, which the refusals below need.
  StepFrames(1);

  Sequence s = Tweens::Sequence();
  s.Append(started);
  EXPECT_TRUE(logCapture().ContainsSubstring("Append ignored: the tween has already begun"));
  s.Join(taken);
  EXPECT_TRUE(logCapture().ContainsSubstring("Join ignored: the tween is already inside a sequence"));
  s.Append(s);
  EXPECT_TRUE(logCapture().ContainsSubstring("Append ignored: a sequence cannot contain itself"));
  other.Append(Linear(a, 1.0f));  // `other` has started
  EXPECT_TRUE(logCapture().ContainsSubstring("Append ignored: the sequence has already started"));
  // Refused tweens must leave no trace on the timeline, so both lengths are unchanged.
  EXPECT_EQ(s.Duration(), 0.0f);
  EXPECT_EQ(other.Duration(), 0.5f);
}

TEST_F(TweenSequence, OuterSequenceCannotBeNestedInItsOwnChild) {
  Sequence inner = Tweens::Sequence();
  Sequence outer = Tweens::Sequence().Append(inner);
  // The loop is indirect: outer already holds inner, so checking only for the same handle would
  // miss it.
  inner.Append(outer);
  EXPECT_TRUE(logCapture().ContainsSubstring("a sequence cannot contain itself"));
  StepFrames(2);
  EXPECT_FALSE(outer.IsActive());
}

TEST_F(TweenSequence, EmptySequenceCompletesOnItsFirstFrame) {
  int completes = 0;
  Tweens::Sequence().OnComplete([&] { ++completes; });
  // The second frame shows that completion does not repeat.
  StepFrames(2);
  EXPECT_EQ(completes, 1);
}
