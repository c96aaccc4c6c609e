#pragma once
// TweenCore: the timeline shared by value tweens and sequences — delay, loops, play state and
// callbacks. Cores live in the TweenManager's pools; handles reach one through (core, serial) and
// see it as gone once recycled, because recycling gives the core a new serial.
//
// Every state change bumps `stamp_`; code that runs a callback checks the stamp afterwards and
// stops if the callback killed, restarted or moved the tween itself.

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenOptions.h"

class TweenManager;
class SequenceCore;

// Times within this distance of a boundary (loop end, delay end) count as on it, so that frames
// of float length add up to whole durations.
inline constexpr double kTweenTimeEpsilon = 1e-5;

struct EaseSpec {
  Ease ease = kDefaultEase;
  float overshoot = kDefaultOvershoot;
  std::function<float(float)> curve;  // replaces `ease` when set

  // A custom curve that gives no number falls back to linear.
  float Evaluate(float t) const {
    if (!curve) return EaseValue(ease, t, overshoot);
    const float value = curve(t);
    return std::isfinite(value) ? value : t;
  }
};

class TweenCore {
 public:
  explicit TweenCore(bool sequence) : isSequence(sequence) {}
  virtual ~TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;

  const bool isSequence;
  uint64_t serial = 0;  // 0 while pooled
  TweenManager* manager = nullptr;
  SequenceCore* parent = nullptr;  // the sequence that drives this core

  // ---- settings ----
  double delay = 0;
  double duration = 0;  // one loop
  int loops = 1;        // negative: endless
  LoopType loopType = LoopType::Restart;
  EaseSpec ease;
  bool autoKill = true;
  bool ignoreTimeScale = false;
  std::shared_ptr<LifeToken> target;

  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

  // ---- state ----
  bool playing = true;
  bool started = false;
  bool completed = false;
  bool killed = false;
  double delayElapsed = 0;
  double position = 0;  // seconds since the start, loops included, delay excluded
  int64_t loop = 0;     // the loop `position` lies in

  bool endless() const { return loops < 0 && duration > 0; }
  int64_t loopCount() const { return loops <= 0 ? 1 : loops; }  // for finite loops
  double FullDuration() const;
  double LocalTime() const { return position - static_cast<double>(loop) * duration; }
  bool TargetDead() const { return target && !target->alive; }
  bool TargetIs(const Object& object) const { return target && target == object.lifeToken(); }

  // Frame update of a core the manager drives: the delay, then the play position.
  void Advance(float deltaTime, float unscaledDeltaTime);
  // Update from a parent sequence: `local` is the parent's time since this core's slot began.
  void DriveTo(double local);
  // Plays to `time` (seconds since the start), calling what lies between. With `toLoopEnd`, the
  // time is the end of a loop and the core completes there (an endless one too).
  void GotoPosition(double time, bool toLoopEnd = false);
  void CompleteNow();
  void Restart(bool includeDelay);
  // Back to the start values without callbacks (a restart loop of the parent, Restart).
  void Rewind();
  void Kill(bool complete);
  // Death of the target: no callbacks at all.
  void KillSilently();

  // Back to pooled defaults; the manager calls it before giving the core out again.
  virtual void Clear();

 protected:
  // First step: value tweens read their start values here.
  virtual void Startup() = 0;
  // Shows loop `toLoop` at `local` seconds into it, coming from loop `fromLoop`. False when a
  // callback interrupted (see `stamp_`).
  virtual bool Render(int64_t fromLoop, int64_t toLoop, double local, uint64_t stamp) = 0;
  virtual void RewindContent() = 0;
  // Kill cascades (a sequence kills its children).
  virtual void OnKilled(bool /*silent*/) {}

  bool Interrupted(uint64_t stamp) const { return killed || stamp != stamp_; }
  // Runs `callback` (if any) and says whether the caller may go on.
  bool Fire(std::function<void()>& callback, uint64_t stamp);
  uint64_t Bump() { return ++stamp_; }

  uint64_t stamp_ = 0;

 private:
  void MarkKilled(bool silent);
};
