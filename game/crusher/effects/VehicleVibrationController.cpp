/*
 * Starts one endless back-and-forth tween on creation and needs no update; without a target none
 * is started.
 */
#include "game/crusher/effects/VehicleVibrationController.h"

#include "engine/tween/TransformTweens.h"

void VehicleVibrationController::OnCreate() {
  Transform* t = target.get();
  if (!t) return;
  initialLocalPosition = t->localPosition();
  DoLocalMove(*t, initialLocalPosition + vibrationDelta, kHalfPeriod).SetLoops(kInfiniteLoops, LoopType::Yoyo);
}
