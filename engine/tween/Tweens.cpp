/*
 * Builds generic tweens from getter and setter pairs and forwards bulk operations to a
 * TweenManager. Each To overload passes its functions to FunctionTween, which checks them, packs
 * the end value into a Vector4 and has MakeTweener produce the core behind the returned handle.
 * Calls that create something or set capacity use CurrentTweenManager, while kills and queries use
 * ExistingTweenManager, which may be null.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Debug.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/internal/SequenceCore.h"
#include "engine/tween/internal/TweenFactory.h"

namespace {
// T must come out the same from getter, setter and end, so a mismatched trio does not compile.
template <class T>
Tween FunctionTween(std::function<T()> getter, std::function<void(T)> setter, const T& end,
                    float duration) {
  // Calling an empty std::function throws, so a missing one is caught here and not later in the
  // middle of a tween pass. The caller gets a default handle and no core is made.
  if (!getter || !setter) {
    Debug::LogError("Tweens::To needs both a getter and a setter");
    return Tween();
  }
  // A Vector2 end of (3, 4) is stored as (3, 4, 0, 0), and the accessor's T later tells which
  // components to unpack.
  return Tween(MakeTweener(FunctionAccess<T>{std::move(getter), std::move(setter)}, Pack(end),
                           duration));
}
}  // namespace

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                 float duration) {
  return FunctionTween(std::move(getter), std::move(setter), end, duration);
}
Tween Tweens::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                 float duration) {
  return FunctionTween(std::move(getter), std::move(setter), end, duration);
}
Tween Tweens::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                 float duration) {
  return FunctionTween(std::move(getter), std::move(setter), end, duration);
}
Tween Tweens::To(std::function<Vector4()> getter, std::function<void(Vector4)> setter, Vector4 end,
                 float duration) {
  return FunctionTween(std::move(getter), std::move(setter), end, duration);
}
Tween Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                 float duration) {
  return FunctionTween(std::move(getter), std::move(setter), end, duration);
}
Tween Tweens::To(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
                 Quaternion end, float duration) {
  return FunctionTween(std::move(getter), std::move(setter), end, duration);
}

::Sequence Tweens::Sequence() { return ::Sequence(CurrentTweenManager().NewSequence()); }

int Tweens::Kill(const Object& target, bool complete) {
  TweenManager* manager = ExistingTweenManager();
  // Without a manager there is nothing to kill, so the count is 0.
  return manager ? manager->Kill(target, complete) : 0;
}

int Tweens::KillAll(bool complete) {
  TweenManager* manager = ExistingTweenManager();
  return manager ? manager->KillAll(complete) : 0;
}

int Tweens::TotalPlaying() {
  TweenManager* manager = ExistingTweenManager();
  return manager ? manager->TotalPlaying() : 0;
}

bool Tweens::IsTweening(const Object& target) {
  TweenManager* manager = ExistingTweenManager();
  return manager && manager->IsTweening(target);
}

void Tweens::SetCapacity(int tweens, int sequences) {
  CurrentTweenManager().SetCapacity(tweens, sequences);
}
