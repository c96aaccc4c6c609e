#pragma once
// CarUpgradeEffectsController: the car's size pulse on an upgrade: from its creation scale up to
// x scaleTransitionData.endValue and back to x startValue. A pulse restarts a running one. During
// the first 5 s of real time after start-up there is no pulse, so the stat push at start does not
// pulse the car.

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "game/framework/TweenTransitionData.h"

class CarUpgradeEffectsController : public Behaviour {
 public:
  static constexpr float kStartUpQuietSeconds = 5.0f;

  // ---- scene setting ----
  TweenTransitionData<float> scaleTransitionData;

  void HandlePowerUpgrade() { PlaySizePulse(); }
  void HandleCapacityUpgrade() { PlaySizePulse(); }
  void PlaySizePulse();

  const Vector3& InitialScale() const { return initialScale; }
  bool IsPulsing() const { return scaleTween.IsActive(); }

 protected:
  void OnCreate() override;

 private:
  Vector3 initialScale = Vector3::one;
  Sequence scaleTween;
};
