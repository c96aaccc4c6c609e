#include "engine/tween/internal/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// A jump over this many loop ends still calls OnStepComplete only this often.
constexpr int64_t kMaxStepCallbacks = 64;

// A loop index from a quotient of times, kept inside int64 whatever the durations (a denormal
// duration gives astronomic quotients).
int64_t LoopIndex(double loops) {
  constexpr double kLimit = 1e15;
  return static_cast<int64_t>(std::clamp(loops, 0.0, kLimit));
}
}  // namespace

double TweenCore::FullDuration() const {
  if (endless()) return std::numeric_limits<double>::infinity();
  return duration * static_cast<double>(loopCount());
}

bool TweenCore::Fire(std::function<void()>& callback, uint64_t stamp) {
  if (callback) {
    // Run a moved-out copy: the callback may replace itself or kill the tween while it runs.
    std::function<void()> running = std::move(callback);
    callback = nullptr;
    running();
    if (!callback) callback = std::move(running);
  }
  return !Interrupted(stamp);
}

void TweenCore::Advance(float deltaTime, float unscaledDeltaTime) {
  if (killed) return;
  // Paused and finished tweens die with their target too.
  if (TargetDead()) {
    KillSilently();
    return;
  }
  if (!playing || completed) return;
  double dt = ignoreTimeScale ? unscaledDeltaTime : deltaTime;
  if (!(dt >= 0)) dt = 0;
  if (delayElapsed < delay) {
    delayElapsed += dt;
    if (delayElapsed + kTweenTimeEpsilon < delay) return;
    dt = std::max(0.0, delayElapsed - delay);
    delayElapsed = delay;
  } else if (started && dt == 0) {
    return;  // paused time: nothing moves, nothing to report
  }
  GotoPosition(position + dt);
  if (!killed && completed && autoKill) Kill(false);
}

void TweenCore::DriveTo(double local) {
  if (killed) return;
  if (TargetDead()) {
    KillSilently();
    return;
  }
  double time = local - delay;
  if (!started && time < -kTweenTimeEpsilon) return;  // its slot has not begun
  const double full = FullDuration();
  time = std::clamp(time, 0.0, full);
  // Nothing changes: same place, and the end (if there) already reported.
  if (started && time == position && (completed || time < full)) return;
  GotoPosition(time);
}

void TweenCore::GotoPosition(double time, bool toLoopEnd) {
  if (TargetDead()) {
    KillSilently();
    return;
  }
  const uint64_t stamp = Bump();
  if (!started) {
    started = true;
    Startup();
    if (!Fire(onStart, stamp)) return;
  }
  const double full = FullDuration();
  time = std::max(0.0, time);
  bool reachesEnd = toLoopEnd || time + kTweenTimeEpsilon >= full;
  if (reachesEnd && std::isfinite(full)) time = full;

  int64_t newLoop = 0;
  double local = 0;
  if (duration <= 0) {
    reachesEnd = true;
  } else if (reachesEnd) {
    newLoop = std::max<int64_t>(0, LoopIndex(std::ceil(time / duration - 1e-9)) - 1);
    local = duration;
  } else {
    newLoop = LoopIndex(std::floor((time + kTweenTimeEpsilon) / duration));
    local = std::max(0.0, time - static_cast<double>(newLoop) * duration);
  }

  const int64_t oldLoop = loop;
  const bool wasCompleted = completed;
  position = time;
  loop = newLoop;
  completed = reachesEnd;
  if (!Render(oldLoop, newLoop, local, stamp)) return;
  if (!Fire(onUpdate, stamp)) return;
  const int64_t crossed = std::min(std::max<int64_t>(0, newLoop - oldLoop), kMaxStepCallbacks);
  for (int64_t i = 0; i < crossed; ++i) {
    if (!Fire(onStepComplete, stamp)) return;
  }
  if (reachesEnd && !wasCompleted) {
    if (!Fire(onStepComplete, stamp)) return;
    Fire(onComplete, stamp);
  }
}

void TweenCore::CompleteNow() {
  if (killed || completed) return;
  if (TargetDead()) {
    KillSilently();
    return;
  }
  delayElapsed = delay;
  if (endless()) {
    // End at the end value: the end of the current loop, or of the next one if this one runs back.
    int64_t last = loop;
    if (loopType == LoopType::Yoyo && last % 2 == 1) ++last;
    GotoPosition(static_cast<double>(last + 1) * duration, true);
  } else {
    GotoPosition(FullDuration());
  }
}

void TweenCore::Rewind() {
  Bump();
  if (started) RewindContent();
  position = 0;
  loop = 0;
  completed = false;
}

void TweenCore::Restart(bool includeDelay) {
  if (killed) return;
  if (TargetDead()) {
    KillSilently();
    return;
  }
  Rewind();
  delayElapsed = includeDelay ? 0 : delay;
  playing = true;
}

void TweenCore::Kill(bool complete) {
  if (killed) return;
  if (complete) CompleteNow();
  if (killed) return;
  MarkKilled(false);
  Fire(onKill, stamp_);
}

void TweenCore::KillSilently() {
  if (!killed) MarkKilled(true);
}

void TweenCore::MarkKilled(bool silent) {
  killed = true;
  playing = false;
  Bump();
  OnKilled(silent);
}

void TweenCore::Clear() {
  serial = 0;
  manager = nullptr;
  parent = nullptr;
  delay = 0;
  duration = 0;
  loops = 1;
  loopType = LoopType::Restart;
  ease = EaseSpec{};
  autoKill = true;
  ignoreTimeScale = false;
  target.reset();
  onStart = nullptr;
  onUpdate = nullptr;
  onStepComplete = nullptr;
  onComplete = nullptr;
  onKill = nullptr;
  playing = true;
  started = false;
  completed = false;
  killed = false;
  delayElapsed = 0;
  position = 0;
  loop = 0;
  Bump();
}
