/*
 * Runs the upgrade pulse as two scale steps, both measured from the scale recorded on creation, so
 * repeated pulses cannot build up.
 */
#include "game/crusher/cars/CarUpgradeEffectsController.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

void CarUpgradeEffectsController::OnCreate() { initialScale = transform().localScale(); }

void CarUpgradeEffectsController::PlaySizePulse() {
  if (Time::realtimeSinceStartup() < kStartUpQuietSeconds) return;
  scaleTween.Kill();
  Transform& t = transform();
  // A pulse killed halfway leaves the car at an in-between scale; resetting here makes the new one
  // start from the recorded size.
  t.SetLocalScale(initialScale);
  const float duration = scaleTransitionData.transitionDuration;
  scaleTween = Tweens::Sequence()
                   .Append(DoScale(t, initialScale * scaleTransitionData.endValue, duration))
                   .Append(DoScale(t, initialScale * scaleTransitionData.startValue, duration))
                   .SetTarget(t);
}
