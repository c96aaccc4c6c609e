#pragma once
// Tweens: making generic tweens and sequences, and acting on many tweens at once, on the running
// engine's TweenManager.
//
//   Tweens::To([&] { return volume; }, [&](float v) { volume = v; }, 0.0f, 0.5f);
//   Tweens::Sequence().Append(DoScale(t, 1.2f, 0.1f)).Append(DoScale(t, 1.0f, 0.1f));
//
// Generic tweens read their start value through the getter when they start (after the delay) and
// write through the setter each frame; give them a target with SetTarget so that they die with
// the object the setter writes to.

#include <functional>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/tween/Tween.h"

class Object;

struct Tweens {
  static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end,
                  float duration);
  static Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                  float duration);
  static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                  float duration);
  static Tween To(std::function<Vector4()> getter, std::function<void(Vector4)> setter, Vector4 end,
                  float duration);
  static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                  float duration);
  // Spherical interpolation, the shortest way.
  static Tween To(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
                  Quaternion end, float duration);

  // An empty sequence, ready for Append and friends (its ease defaults to Linear).
  static ::Sequence Sequence();

  // Kills every tween whose target is `target` (inside sequences too); returns how many.
  static int Kill(const Object& target, bool complete = false);
  static int KillAll(bool complete = false);
  // Tweens and sequences (nested ones not counted) that are running or waiting out their delay.
  static int TotalPlaying();
  // Some active tween targets `target` and has not completed.
  static bool IsTweening(const Object& target);
  // Pools pre-filled for this many tweens and sequences (see TweenManager::SetCapacity).
  static void SetCapacity(int tweens, int sequences);
};
