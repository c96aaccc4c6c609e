#pragma once
// Tween and Sequence: cheap value handles to a running tween or sequence. Setters return the
// handle, so settings chain:
//
//   DoMove(transform(), target, 0.4f).SetEase(Ease::OutBack).SetDelay(0.1f).OnComplete([] { ... });
//
// A handle outlives what it points at: once its tween is killed, finished (and auto-killed),
// recycled or its engine has ended, every call on it does nothing and IsActive() is false.
//
// Timing settings (delay, loops) of a tween inside a sequence are fixed when it is added, and the
// sequence drives it: control calls (Kill, Pause, Complete, ...) on such a tween are ignored with a
// warning; control the sequence instead.

#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenOptions.h"

class Object;
class TweenCore;
class SequenceCore;
class Sequence;

template <class Self>
class TweenControls {
 public:
  // ---- settings (chainable) ----
  Self SetEase(Ease ease);
  // For the Back curves: how far they overshoot (1.70158 by default).
  Self SetEase(Ease ease, float overshoot);
  // A custom curve from normalised time to progress (0 -> 0 and 1 -> 1 expected).
  Self SetEase(std::function<float(float)> curve);
  // Seconds to wait before starting; the start value is read when the delay is over.
  Self SetDelay(float seconds);
  // `count` loops in all; kInfiniteLoops (-1) loops until killed; 0 counts as 1.
  Self SetLoops(int count, LoopType type = LoopType::Restart);
  // Kill on completion (the default); otherwise the tween stays at its end, paused, until killed.
  Self SetAutoKill(bool autoKill);
  // Advance with unscaled time, ignoring Time::timeScale.
  Self SetUpdate(bool ignoreTimeScale);
  // The tween dies silently (no more callbacks) once `target` is destroyed, and
  // Tweens::Kill(target) finds it. Shortcuts set their object as target themselves.
  Self SetTarget(Object& target);

  // ---- callbacks (chainable; each replaces the previous one) ----
  Self OnStart(std::function<void()> callback);         // once, when it starts after its delay
  Self OnUpdate(std::function<void()> callback);        // each frame it moves
  Self OnStepComplete(std::function<void()> callback);  // at the end of every loop
  Self OnComplete(std::function<void()> callback);      // once, at the end of the last loop
  Self OnKill(std::function<void()> callback);          // when killed (not when its target died)

  // ---- control ----
  // complete = true first jumps to the end (calling OnComplete); an endless tween ends at the end
  // value of its current loop.
  void Kill(bool complete = false);
  // Jumps to the end, calls OnComplete, and kills the tween if it auto-kills.
  void Complete();
  void Pause();
  void Play();
  // Back to the start (values included) and playing; keeps the start values read the first time.
  void Restart(bool includeDelay = true);
  // Moves to `time` seconds after the start (loops included, delay excluded) as if played there.
  void Goto(float time, bool andPlay = false);

  // ---- state ----
  bool IsActive() const;    // alive: not killed and not auto-killed after completing
  bool IsPlaying() const;   // active, not paused and not complete
  bool IsComplete() const;  // reached the end of its last loop
  // Seconds played since the start (after the delay), over all loops or within the current one.
  float Elapsed(bool includeLoops = true) const;
  // One loop, or all loops (infinity when endless); 0 once inactive.
  float Duration(bool includeLoops = true) const;
  int CompletedLoops() const;
  float Delay() const;

  // Same tween (both inert counts as the same).
  friend bool operator==(const TweenControls& a, const TweenControls& b) {
    return a.Resolve() == b.Resolve();
  }

 protected:
  friend class Sequence;
  TweenControls() = default;
  explicit TweenControls(TweenCore& core);

  // The core while this handle's tween exists (killed but not yet recycled included).
  TweenCore* Resolve() const;
  // The core while it is active.
  TweenCore* Live() const;
  // The core while it is active and not driven by a sequence (else warns about `call`).
  TweenCore* Controllable(const char* call) const;
  Self& self() { return static_cast<Self&>(*this); }

  TweenCore* core_ = nullptr;
  uint64_t serial_ = 0;
  uint64_t manager_ = 0;
};

class Tween : public TweenControls<Tween> {
 public:
  Tween() = default;
  explicit Tween(TweenCore& core) : TweenControls(core) {}

  // The end value counts from the start value (end = start + value; rotations compose).
  Tween SetRelative(bool relative = true);
  // Swaps the ends now: the target jumps to the given value and tweens back to where it is
  // (with relative = true the given value counts from where it is). Value tweens only.
  Tween From(bool relative = false);
};

class Sequence : public TweenControls<Sequence> {
 public:
  Sequence() = default;
  explicit Sequence(SequenceCore& core);
  // A sequence nests in another sequence like a tween.
  operator Tween() const;

  // Adds at the end of the sequence.
  Sequence Append(Tween tween);
  // Adds at the start time of the item added last.
  Sequence Join(Tween tween);
  // Adds at `time` seconds from the sequence start.
  Sequence Insert(float time, Tween tween);
  Sequence AppendInterval(float seconds);
  // Moves everything `seconds` later.
  Sequence PrependInterval(float seconds);
  Sequence AppendCallback(std::function<void()> callback);
  Sequence InsertCallback(float time, std::function<void()> callback);

 private:
  SequenceCore* Editable(const char* call) const;
};
