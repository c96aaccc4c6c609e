/*
 * Implements the handles that callers use to set up and steer tweens. A handle holds a core
 * pointer plus the serial and manager id it was created with, and its calls look the core up again
 * through Resolve, Live, Controllable or Editable before touching it. If the lookup gives null,
 * the call changes nothing and returns the handle or a zero or false result. Settings write
 * straight into the core, control calls go on to the core's own methods, and Sequence calls check
 * a child before adding it to a sequence that has not started.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Debug.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/internal/SequenceCore.h"
#include "engine/tween/internal/TweenerCore.h"

namespace {
// NaN, infinity, zero and negative values all become 0, so the times passed on to a core are
// finite and not negative.
double Seconds(float value) { return std::isfinite(value) && value > 0 ? value : 0.0; }

// Warn("Append", "the tween is not active") logs "tween: Append ignored: the tween is not active".
void Warn(const char* call, const char* why) {
  Debug::LogWarning(std::string("tween: ") + call + " ignored: " + why);
}
}  // namespace

// ---- handle plumbing ---------------------------------------------------------------------------

template <class Self>
TweenControls<Self>::TweenControls(TweenCore& core)
    : core_(&core), serial_(core.serial), manager_(core.manager ? core.manager->id() : 0) {}

// Cores are pooled and get a new serial on each use. A handle made for serial 7 therefore stays
// inert when the same core is handed out again as serial 12.
template <class Self>
TweenCore* TweenControls<Self>::Resolve() const {
  // The manager check comes first: a core is only safe to read while its manager exists.
  if (!core_ || !TweenManager::Exists(manager_) || core_->serial != serial_) return nullptr;
  return core_;
}

template <class Self>
TweenCore* TweenControls<Self>::Live() const {
  TweenCore* core = Resolve();
  return core && !core->killed ? core : nullptr;
}

// Dead tweens give null silently; only a live tween inside a sequence causes a warning.
template <class Self>
TweenCore* TweenControls<Self>::Controllable(const char* call) const {
  TweenCore* core = Live();
  if (core && core->parent) {
    Warn(call, "the tween is inside a sequence; control the sequence");
    return nullptr;
  }
  return core;
}

// ---- settings ----------------------------------------------------------------------------------

template <class Self>
Self TweenControls<Self>::SetEase(Ease ease) {
  // Needs only a live tween, so easing can also be set on one inside a sequence. The overshoot of
  // an earlier call is kept.
  if (TweenCore* core = Live()) {
    core->ease.ease = ease;
    // Drops a custom curve set before, so that the latest SetEase call decides.
    core->ease.curve = nullptr;
  }
  return self();
}

template <class Self>
Self TweenControls<Self>::SetEase(Ease ease, float overshoot) {
  if (TweenCore* core = Live()) {
    core->ease.ease = ease;
    core->ease.overshoot = overshoot;
    core->ease.curve = nullptr;
  }
  return self();
}

template <class Self>
Self TweenControls<Self>::SetEase(std::function<float(float)> curve) {
  if (TweenCore* core = Live()) core->ease.curve = std::move(curve);
  return self();
}

template <class Self>
Self TweenControls<Self>::SetDelay(float seconds) {
  if (TweenCore* core = Controllable("SetDelay")) {
    // A tween still waiting has `started` false but some delay elapsed, so both are tested.
    if (core->started || core->delayElapsed > 0) {
      Warn("SetDelay", "the tween has already begun");
    } else {
      core->delay = Seconds(seconds);
    }
  }
  return self();
}

template <class Self>
Self TweenControls<Self>::SetLoops(int count, LoopType type) {
  if (TweenCore* core = Controllable("SetLoops")) {
    // Any negative count means endless, so -5 acts like -1.
    core->loops = count < 0 ? kInfiniteLoops : std::max(1, count);
    core->loopType = type;
  }
  return self();
}

template <class Self>
Self TweenControls<Self>::SetAutoKill(bool autoKill) {
  if (TweenCore* core = Live()) core->autoKill = autoKill;
  return self();
}

template <class Self>
Self TweenControls<Self>::SetUpdate(bool ignoreTimeScale) {
  if (TweenCore* core = Live()) core->ignoreTimeScale = ignoreTimeScale;
  return self();
}

template <class Self>
Self TweenControls<Self>::SetTarget(Object& target) {
  // A tween has one target, so this replaces the one a shortcut stored.
  if (TweenCore* core = Live()) core->target = target.lifeToken();
  return self();
}

template <class Self>
Self TweenControls<Self>::OnStart(std::function<void()> callback) {
  if (TweenCore* core = Live()) core->onStart = std::move(callback);
  return self();
}

template <class Self>
Self TweenControls<Self>::OnUpdate(std::function<void()> callback) {
  if (TweenCore* core = Live()) core->onUpdate = std::move(callback);
  return self();
}

template <class Self>
Self TweenControls<Self>::OnStepComplete(std::function<void()> callback) {
  if (TweenCore* core = Live()) core->onStepComplete = std::move(callback);
  return self();
}

template <class Self>
Self TweenControls<Self>::OnComplete(std::function<void()> callback) {
  if (TweenCore* core = Live()) core->onComplete = std::move(callback);
  return self();
}

template <class Self>
Self TweenControls<Self>::OnKill(std::function<void()> callback) {
  if (TweenCore* core = Live()) core->onKill = std::move(callback);
  return self();
}

// ---- control -----------------------------------------------------------------------------------

template <class Self>
void TweenControls<Self>::Kill(bool complete) {
  if (TweenCore* core = Controllable("Kill")) core->Kill(complete);
}

template <class Self>
void TweenControls<Self>::Complete() {
  if (TweenCore* core = Controllable("Complete")) {
    core->CompleteNow();
    // OnComplete can run inside CompleteNow and kill the tween, so `killed` is read again. The
    // core is still readable then, because killed cores return to the pool only in the manager's
    // DropFinished.
    if (!core->killed && core->completed && core->autoKill) core->Kill(false);
  }
}

template <class Self>
void TweenControls<Self>::Pause() {
  if (TweenCore* core = Controllable("Pause")) core->playing = false;
}

template <class Self>
void TweenControls<Self>::Play() {
  if (TweenCore* core = Controllable("Play")) core->playing = true;
}

template <class Self>
void TweenControls<Self>::Restart(bool includeDelay) {
  // A finished tween can be restarted only if SetAutoKill(false) kept it alive; otherwise
  // Controllable gives null.
  if (TweenCore* core = Controllable("Restart")) core->Restart(includeDelay);
}

template <class Self>
void TweenControls<Self>::Goto(float time, bool andPlay) {
  TweenCore* core = Controllable("Goto");
  if (!core) return;
  // Counts the delay as already waited, since `time` excludes it: with a delay of 1 s, Goto(0.5)
  // lands half a second into the motion.
  core->delayElapsed = core->delay;
  core->GotoPosition(Seconds(time));
  // Moving can run callbacks, and one of them may have killed the tween.
  if (core->killed) return;
  core->playing = andPlay;
  // Landing on the end finishes the tween just as Complete does.
  if (core->completed && core->autoKill) core->Kill(false);
}

// ---- state -------------------------------------------------------------------------------------

template <class Self>
bool TweenControls<Self>::IsActive() const {
  return Live() != nullptr;
}

template <class Self>
bool TweenControls<Self>::IsPlaying() const {
  const TweenCore* core = Live();
  if (!core || core->completed) return false;
  // A nested tween plays while its outermost sequence plays.
  const TweenCore* root = core;
  while (root->parent) root = root->parent;
  // Only the root's flag counts, because Pause and Play refuse nested tweens.
  return root->playing && !root->completed;
}

template <class Self>
bool TweenControls<Self>::IsComplete() const {
  // Uses Resolve and not Live, so a tween that completed and was auto-killed still reports true
  // until its core is recycled.
  const TweenCore* core = Resolve();
  return core && core->completed;
}

template <class Self>
float TweenControls<Self>::Elapsed(bool includeLoops) const {
  const TweenCore* core = Resolve();
  if (!core) return 0;
  return static_cast<float>(includeLoops ? core->position : core->LocalTime());
}

template <class Self>
float TweenControls<Self>::Duration(bool includeLoops) const {
  // Unlike Elapsed, this gives 0 as soon as the tween is killed.
  const TweenCore* core = Live();
  if (!core) return 0;
  return static_cast<float>(includeLoops ? core->FullDuration() : core->duration);
}

template <class Self>
int TweenControls<Self>::CompletedLoops() const {
  const TweenCore* core = Resolve();
  if (!core) return 0;
  // `loop` counts from zero and stays on the last loop at the end: a finished tween of 3 loops has
  // loop 2 and reports 3.
  const int64_t done = core->completed ? core->loop + 1 : core->loop;
  // An endless tween may pass the range of int, so the count stops at its maximum.
  return static_cast<int>(std::min<int64_t>(done, std::numeric_limits<int>::max()));
}

template <class Self>
float TweenControls<Self>::Delay() const {
  const TweenCore* core = Live();
  return core ? static_cast<float>(core->delay) : 0.0f;
}

// The member bodies live in this source file, so the two handle types are instantiated here. A new
// handle type needs its own line or its calls will not link.
template class TweenControls<Tween>;
template class TweenControls<Sequence>;

// ---- Tween -------------------------------------------------------------------------------------

Tween Tween::SetRelative(bool relative) {
  TweenCore* core = Live();
  // Sequences are passed over without a warning, and the cast below relies on that.
  if (!core || core->isSequence) return *this;
  if (core->started) {
    Warn("SetRelative", "the tween has already started");
  } else {
    static_cast<TweenerCore*>(core)->relative = relative;
  }
  return *this;
}

Tween Tween::From(bool relative) {
  TweenCore* core = Live();
  if (!core) return *this;
  // `isSequence` is tested first so that the cast is made only on a tweener.
  if (core->isSequence || !static_cast<TweenerCore*>(core)->MakeFrom(relative)) {
    Warn("From", "only a value tween that has not started can swap its ends");
  }
  return *this;
}

// ---- Sequence ----------------------------------------------------------------------------------

Sequence::Sequence(SequenceCore& core) : TweenControls(core) {}

Sequence::operator Tween() const {
  TweenCore* core = Resolve();
  // A killed sequence still converts until it is recycled; after that the result is an empty
  // handle.
  return core ? Tween(*core) : Tween();
}

SequenceCore* Sequence::Editable(const char* call) const {
  TweenCore* core = Live();
  if (!core) return nullptr;
  if (core->started) {
    Warn(call, "the sequence has already started");
    return nullptr;
  }
  // The cast holds because a Sequence handle can only be built from a SequenceCore.
  return static_cast<SequenceCore*>(core);
}

namespace {
// The child's core if it can join `sequence`: alive, same engine, not started, not in a sequence
// yet, and not the sequence itself or one that holds it.
TweenCore* Joinable(SequenceCore& sequence, TweenCore* child, const char* call) {
  if (!child) {
    Warn(call, "the tween is not active");
    return nullptr;
  }
  // Each manager pools and recycles its own cores, so a sequence must not hold one from another
  // manager.
  if (child->manager != sequence.manager) {
    Warn(call, "the tween belongs to another engine");
  } else if (child->parent) {
    // With two parents, Recycle would reach the child twice and put it on the free list twice.
    Warn(call, "the tween is already inside a sequence");
  } else if (child->started || child->delayElapsed > 0) {
    Warn(call, "the tween has already begun");
  } else if (child->isSequence && static_cast<SequenceCore*>(child)->Contains(sequence)) {
    // Such a loop would make the recursive walks in the manager run forever.
    Warn(call, "a sequence cannot contain itself");
  } else {
    return child;
  }
  return nullptr;
}
}  // namespace

Sequence Sequence::Append(Tween tween) {
  if (SequenceCore* s = Editable("Append")) {
    // The current duration is the end of the sequence, so after a single item of 0.4 s the next
    // one starts at 0.4.
    if (TweenCore* child = Joinable(*s, tween.Live(), "Append")) s->Add(*child, s->duration);
  }
  return *this;
}

Sequence Sequence::Join(Tween tween) {
  if (SequenceCore* s = Editable("Join")) {
    if (TweenCore* child = Joinable(*s, tween.Live(), "Join")) s->Add(*child, s->lastStart());
  }
  return *this;
}

Sequence Sequence::Insert(float time, Tween tween) {
  if (SequenceCore* s = Editable("Insert")) {
    // A negative or non-finite time inserts at the very start.
    if (TweenCore* child = Joinable(*s, tween.Live(), "Insert")) s->Add(*child, Seconds(time));
  }
  return *this;
}

Sequence Sequence::AppendInterval(float seconds) {
  if (SequenceCore* s = Editable("AppendInterval")) s->AddInterval(Seconds(seconds));
  return *this;
}

Sequence Sequence::PrependInterval(float seconds) {
  // With 0.5 s, an item at 0.2 moves to 0.7.
  if (SequenceCore* s = Editable("PrependInterval")) s->Shift(Seconds(seconds));
  return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> callback) {
  // The time is fixed now, so items appended later play after the callback and do not push it
  // back.
  if (SequenceCore* s = Editable("AppendCallback")) s->AddCallback(s->duration, std::move(callback));
  return *this;
}

Sequence Sequence::InsertCallback(float time, std::function<void()> callback) {
  if (SequenceCore* s = Editable("InsertCallback")) s->AddCallback(Seconds(time), std::move(callback));
  return *this;
}
