/*
 * Feeds the vehicle's speed reports into the inherited texture scrolling; until the first report
 * the factor is 0 and the tracks stand still.
 */
#include "game/crusher/effects/TrackMovementController.h"

#include "game/crusher/CrusherMovementController.h"

void TrackMovementController::OnCreate() {
  MaterialOffsetterBase::OnCreate();
  if (auto* vehicle = GetComponentInParent<CrusherMovementController>()) {
    vehicle->OnMovementSpeedChanged.Subscribe(this, &TrackMovementController::OnMovementSpeedChanged);
  }
}
