#pragma once
// TrackMovementController: scrolls the track materials by the vehicle's last reported speed times
// trackMovementSpeed every frame. The vehicle is the CrusherMovementController among its parents.

#include "engine/core/Ref.h"
#include "game/crusher/effects/MaterialOffsetterBase.h"

class CrusherMovementController;

class TrackMovementController : public MaterialOffsetterBase {
 public:
  // ---- scene setting ----
  float trackMovementSpeed = 1.0f;

  float TrackSpeedFactor() const { return trackSpeedFactor; }

 protected:
  void OnCreate() override;
  void OnUpdate() override { HandleMaterialOffset(); }
  float CalculateTextureOffset() override { return trackSpeedFactor * trackMovementSpeed; }

 private:
  void OnMovementSpeedChanged(float speed) { trackSpeedFactor = speed; }

  float trackSpeedFactor = 0.0f;
};
