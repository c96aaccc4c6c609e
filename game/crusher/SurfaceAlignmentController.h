#pragma once
// SurfaceAlignmentController: tilts the car body toward the ground under it. Every frame it casts a
// ray down from one unit above the object and eases the body's pitch and roll toward the hit
// normal; the yaw stays with the parent. Without a hit nothing changes.

#include "engine/core/Behaviour.h"
#include "engine/physics/LayerMask.h"

class SurfaceAlignmentController : public Behaviour {
 public:
  static constexpr float RAY_START_HEIGHT = 1.0f;
  static constexpr float RAY_LENGTH = 1000.0f;

  // ---- scene settings ----
  float alignmentSpeed = 1.0f;
  LayerMask groundLayerMask = LayerMask::Everything;

 protected:
  void OnUpdate() override;
};
