/*
 * Adds each offset to the recorded position and not to the current one, so shaking cannot drift.
 */
#include "game/crusher/effects/ShakeController.h"

#include "engine/math/Random.h"

void ShakeController::OnCreate() {
  if (Transform* t = target.get()) initialPosition = t->localPosition();
}

void ShakeController::OnUpdate() {
  Transform* t = target.get();
  if (!t) return;
  if (!isShaking) {
    t->SetLocalPosition(initialPosition);
    return;
  }
  // A negative r only mirrors the random point. Strength 0.2 with multiplier 0.5 keeps the offset
  // within 0.1.
  const float r = Random::Range(-shakeStrength, shakeStrength);
  t->SetLocalPosition(initialPosition + Random::insideUnitSphere() * (r * shakeMultiplier));
}
