#pragma once
// The player's crusher car: a vehicle body driven by the joystick's bus events, its grinding area
// and speed modifier in front, a pickup detector around it, the gem stack on its back with the
// full-stack popup, and the stack restore after a restart.

#include <cstdint>

#include "engine/core/Prefab.h"

namespace prefabs {

struct CrusherSettings {
  int32_t grindingLevel = 0;  // the crusher range level
  int32_t stackHeight = 3;    // layers of the stack
  float maxMovementSpeed = 3.5f;
  float movementSpeedDelta = 0.04f;  // per frame
  float turnSpeed = 5.0f;
  float brakeFactor = 2.0f;
  float grindInterval = 0.25f;  // seconds between two attempts on a block
};

// Gem columns of the stack; its capacity is stackHeight x kStackColumns - 2.
inline constexpr int kStackColumns = 3;

// `gem` and `goldItem` are the templates the stack restore copies.
Prefab Crusher(const CrusherSettings& settings, const Prefab& gem, const Prefab& goldItem);

}  // namespace prefabs
