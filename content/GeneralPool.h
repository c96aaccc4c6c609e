#pragma once
// The general pool of a level scene: gems, smoke puffs, "MAX" popups, cash popups, gold bars and
// gold items, in PooledObjectType order. World objects live under one parent, UI popups under the
// canvas.

#include <cstdint>

#include "engine/core/Transform.h"
#include "game/framework/pooling/PoolController.h"

struct PoolSizes {
  int32_t gems = 60;
  int32_t smoke = 12;
  int32_t maxPopups = 2;  // a pool hands out objects other than the last one, so at least 2
  int32_t cashPopups = 24;
  int32_t goldBars = 4;
  int32_t goldItems = 8;
};

// Adds the PoolController to `host` (its pools fill on creation).
PoolController& AddGeneralPool(GameObject& host, Transform& worldParent, Transform& uiParent,
                               const PoolSizes& sizes = {});
