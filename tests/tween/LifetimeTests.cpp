/*
 * Checks when a tween stops living and what its handle does afterwards. The tests create tweens,
 * step the engine by frames of 0.02 s, end the tween in some way (destroyed target, kill by
 * target, kill all, new engine, own callback), then step on and look for late writes or callbacks.
 * Handles are plain values that may outlive their tween, so calls on dead ones must do nothing.
 * The last test follows the pool that finished tweens return to.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <algorithm>

#include "engine/tween/TransformTweens.h"
#include "tests/tween/TweenTestSupport.h"

using ::testing::ElementsAre;

class TweenLifetime : public TweenTest {};

namespace {
// A behaviour the tests tween through a getter and setter, to give generic tweens a target.
class Gauge : public Behaviour {
 public:
  float level = 0;
};
}  // namespace

TEST_F(TweenLifetime, TweenOnADestroyedTargetStopsSilently) {
  GameObject& go = engine().CreateObject("Doomed");
  Journal journal;
  Tween t = Journaled(DoMove(go.transform(), Vector3(5, 0, 0), 1.0f), journal);
  StepFrames(5);
  Destroy(&go);
  StepFrames(1);  // destruction happens at the end of this frame
  // Entries up to and including the destroying frame are not judged; the journal is emptied so
  // that only later ones would fail the test.
  journal.clear();
  StepSeconds(1.0f);
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(Tweens::TotalPlaying(), 0);
  // Passing true asks for completion first, so a live tween would report both a complete and a
  // kill here.
  t.Kill(true);  // still safe, still silent
  EXPECT_TRUE(journal.empty());
}

TEST_F(TweenLifetime, PausedOrFinishedTweenDiesWithItsTargetToo) {
  GameObject& go = engine().CreateObject("Doomed");
  Tween paused = DoMove(go.transform(), Vector3(5, 0, 0), 1.0f);
  // 0.04 s is two frames, so this one is complete after the step below. Without SetAutoKill(false)
  // it would end by itself and the destroyed target would prove nothing.
  Tween kept = DoScale(go.transform(), 2.0f, 0.04f).SetAutoKill(false);
  StepFrames(2);
  // Neither tween is being advanced from here on, so noticing the dead target cannot depend on a
  // tween having a value to write.
  paused.Pause();
  EXPECT_TRUE(kept.IsComplete());
  Destroy(&go);
  StepFrames(2);
  EXPECT_FALSE(paused.IsActive());
  EXPECT_FALSE(kept.IsActive());
}

TEST_F(TweenLifetime, GenericTweenDiesWithItsTarget) {
  GameObject& go = engine().CreateObject("Gauge");
  Gauge& gauge = go.AddComponent<Gauge>();
  Gauge* raw = &gauge;
  int updates = 0;
  // The getter and setter only hold a raw pointer, which tells the tween nothing about the object
  // behind it. SetTarget is what ties its life to the gauge.
  Tween t = Tweens::To([raw] { return raw->level; }, [raw](float v) { raw->level = v; }, 1.0f, 1.0f)
                .SetTarget(gauge)
                .OnUpdate([&] { ++updates; });
  StepFrames(3);
  Destroy(&gauge);
  // The gauge goes at the end of this frame, so an update during it is still allowed; the count is
  // taken afterwards.
  StepFrames(1);
  const int before = updates;
  StepFrames(10);  // a write now would touch freed memory (and sanitizers would say so)
  EXPECT_EQ(updates, before);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenLifetime, TargetDestroyedAtOnceByAnotherTweensCallbackIsNeverWritten) {
  GameObject& go = engine().CreateObject("Doomed");
  Tweened v;
  int updates = 0;
  // This tween is created first and so runs first in a frame. On its third write it destroys the
  // object before the move gets its turn, which leaves the move with updates in frames 1 and 2
  // only.
  TweenOf(v, 1.0f, 1.0f).OnUpdate([&] {
    if (v.writes == 3) engine().DestroyImmediate(&go);
  });
  Tween move = DoMove(go.transform(), Vector3(1, 0, 0), 1.0f).OnUpdate([&] { ++updates; });
  StepFrames(6);
  EXPECT_EQ(updates, 2);
  EXPECT_FALSE(move.IsActive());
}

TEST_F(TweenLifetime, KillByTargetReachesEveryTweenOfItInsideSequencesToo) {
  Transform& coin = MakeObject("Coin");
  Transform& other = MakeObject("Other");
  Tween move = DoMove(coin, Vector3(1, 0, 0), 1.0f);
  Tween scale = DoScale(coin, 2.0f, 1.0f);
  Tween nested = DoMoveY(coin, 3.0f, 1.0f);
  Tween untouched = DoMove(other, Vector3(1, 0, 0), 1.0f);
  Sequence s = Tweens::Sequence().Append(nested).Join(DoScale(other, 2.0f, 1.0f));
  StepFrames(5);
  EXPECT_TRUE(Tweens::IsTweening(coin));

  // Counts move, scale and nested. The sequence is not counted because only its child has coin as
  // target.
  EXPECT_EQ(Tweens::Kill(coin), 3);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(scale.IsActive());
  EXPECT_FALSE(nested.IsActive());
  EXPECT_FALSE(Tweens::IsTweening(coin));
  EXPECT_TRUE(untouched.IsActive());
  EXPECT_TRUE(s.IsActive());  // the sequence goes on with its other child

  const Vector3 held = coin.position();
  // With the five frames before, 1.1 s have passed, so both one-second tweens of the other object
  // have reached their ends.
  StepSeconds(1.0f);
  EXPECT_EQ(coin.position(), held);
  EXPECT_EQ(other.localScale(), Vector3(2, 2, 2));
}

TEST_F(TweenLifetime, KillByTargetCanCompleteTheTweens) {
  Transform& coin = MakeObject("Coin");
  int completes = 0;
  DoMove(coin, Vector3(4, 0, 0), 1.0f).OnComplete([&] { ++completes; });
  Tweens::Sequence().Append(DoScale(coin, 3.0f, 1.0f).OnComplete([&] { ++completes; }));
  StepFrames(2);
  // The child is completed and killed through its target, although Kill on a child's own handle is
  // ignored. Both tweens jump from 4 % to their end values and fire OnComplete.
  EXPECT_EQ(Tweens::Kill(coin, true), 2);
  EXPECT_EQ(coin.position(), Vector3(4, 0, 0));
  EXPECT_EQ(coin.localScale(), Vector3(3, 3, 3));
  EXPECT_EQ(completes, 2);
}

TEST_F(TweenLifetime, KillAllEndsEverything) {
  Tweened a, b;
  int kills = 0;
  TweenOf(a, 1.0f, 1.0f).OnKill([&] { ++kills; });
  // OnKill is chained after Append, so it belongs to the sequence and not to the child.
  Tweens::Sequence().Append(TweenOf(b, 1.0f, 1.0f)).OnKill([&] { ++kills; });
  StepFrames(2);
  // Three tweens exist, but the child goes with its sequence and is not counted separately.
  EXPECT_EQ(Tweens::KillAll(), 2);
  EXPECT_EQ(kills, 2);
  EXPECT_EQ(Tweens::TotalPlaying(), 0);
  const int writes = a.writes + b.writes;
  StepFrames(5);
  EXPECT_EQ(a.writes + b.writes, writes);
}

TEST_F(TweenLifetime, StaleHandleDoesNotReachTheTweenThatReusesItsSlot) {
  Tweened a, b;
  Tween old = TweenOf(a, 1.0f, 0.1f);
  StepSeconds(0.2f);  // finished and back in the pool
  Tween fresh = TweenOf(b, 1.0f, 1.0f);
  old.Kill();
  old.Pause();
  // This would only fail once the new tween completes, which is why the test later steps past its
  // one-second duration.
  old.OnComplete([] { FAIL() << "a stale handle reached a new tween"; });
  EXPECT_FALSE(old.IsActive());
  EXPECT_FALSE(old == fresh);
  EXPECT_TRUE(fresh.IsPlaying());
  StepSeconds(1.0f);
  EXPECT_EQ(b.value, 1.0f);
}

TEST_F(TweenLifetime, HandlesOutliveTheirEngine) {
  Tweened v;
  Tween t = TweenOf(v, 1.0f, 1.0f);
  Sequence s = Tweens::Sequence().Append(TweenOf(v, 2.0f, 1.0f));
  Restart();  // a new engine; the old manager and its tweens are gone
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(s.IsActive());
  // Calls on dead handles must be harmless even when chained. No frame is stepped after these, so
  // a write to v could only come from Complete or Restart acting at once.
  t.Kill(true);
  s.Append(TweenOf(v, 3.0f, 1.0f)).Complete();
  t.SetEase(Ease::Linear).Restart();
  EXPECT_EQ(t.Elapsed(), 0.0f);
  EXPECT_EQ(v.writes, 0);
}

TEST_F(TweenLifetime, CallbacksMayKillOrRestartTheirOwnTween) {
  Tweened v;
  int updates = 0;
  Tween killer = TweenOf(v, 1.0f, 1.0f);
  killer.OnUpdate([&] {
    // The handle is captured by reference and killed while its own callback is running; the tween
    // must get no fourth update.
    if (++updates == 3) killer.Kill();
  });
  int completes = 0;
  // Kept alive after completing, so that Restart still has a tween to act on. Three runs of 0.1 s
  // fit well within the second stepped below.
  Tween again = TweenOf(v, 1.0f, 0.1f).SetAutoKill(false);
  again.OnComplete([&] {
    if (++completes < 3) again.Restart();
  });
  StepSeconds(1.0f);
  EXPECT_EQ(updates, 3);
  EXPECT_FALSE(killer.IsActive());
  EXPECT_EQ(completes, 3);
  EXPECT_TRUE(again.IsComplete());
}

TEST_F(TweenLifetime, CallbackMayReplaceItselfWhileRunning) {
  Journal journal;
  Tweened v;
  Tween t = TweenOf(v, 1.0f, 0.1f);
  // The handle is captured by value, and mutable lets the copy be changed. Replacing the callback
  // from inside must not destroy the lambda that is still executing.
  t.OnUpdate([&journal, t]() mutable {
    journal.push_back("first");
    t.OnUpdate([&journal] { journal.push_back("second"); });
  });
  StepFrames(3);
  // Frame 1 runs the first callback, frames 2 and 3 its replacement; the 0.1 s tween lasts five
  // frames.
  EXPECT_THAT(journal, ElementsAre("first", "second", "second"));
}

TEST_F(TweenLifetime, PoolsArePreFilledAndReusedAndGrowPastCapacityWithOneNote) {
  manager().SetCapacity(8, 2);
  EXPECT_EQ(manager().tweensAllocated(), 8u);
  EXPECT_EQ(manager().sequencesAllocated(), 2u);

  Tweened v;
  for (int round = 0; round < 5; ++round) {
    // Six tweens plus the sequence's child make seven per round, within the capacity of 8. The 0.1
    // s step lets them finish and return, so five rounds need 35 tweens but no new allocation.
    for (int i = 0; i < 6; ++i) TweenOf(v, 1.0f, 0.05f);
    Tweens::Sequence().Append(TweenOf(v, 1.0f, 0.05f));
    StepSeconds(0.1f);
  }
  EXPECT_EQ(manager().tweensAllocated(), 8u);
  EXPECT_EQ(manager().sequencesAllocated(), 2u);
  EXPECT_FALSE(logCapture().ContainsSubstring("grew past its capacity"));

  // No frame runs between these, so all 12 are alive at once: 8 from the pool and 4 newly
  // allocated.
  for (int i = 0; i < 12; ++i) TweenOf(v, 1.0f, 0.05f);
  EXPECT_EQ(manager().tweensAllocated(), 12u);
  const auto& entries = logCapture().entries();
  const auto notes = std::count_if(entries.begin(), entries.end(), [](const LogEntry& e) {
    // Four tweens went past the capacity, yet the message may be logged only once.
    return e.level == LogLevel::Debug && e.text.find("grew past its capacity of 8 tweens") != std::string::npos;
  });
  EXPECT_EQ(notes, 1);
  StepSeconds(0.1f);
  EXPECT_EQ(Tweens::TotalPlaying(), 0);
}
