#pragma once
// The thresher on the service strip, with its deposit area in front. The deposit trigger reaches
// from above the rim down to below the deepest level plane, so a vehicle on any plane unloads.

#include "content/EconomyConfig.h"
#include "engine/core/Prefab.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace prefabs {

struct ThresherSettings {
  ThresherRewards rewards;
  Vector3 padOffset{0.0f, 0.0f, 2.5f};  // deposit pad centre relative to the thresher, on the rim
  Vector2 padSize{3.0f, 3.0f};
  float reachDown = 3.0f;  // how far below the rim the deposit trigger reaches
};

Prefab Thresher(const ThresherSettings& settings);

}  // namespace prefabs
