#pragma once
// The saved level records. Both are stored as JSON object strings in the preference store; readers
// elsewhere use these same records so members and order stay identical.
//
//   "QuarryControllerState": {"depth":2,"level":4}  (layer 2 of the fifth level)
//   "Blocks_Destroyed":      {"destroyedBlockCount":12,"oldDestroyedBlockCount":144}

#include <cstdint>

#include "engine/services/Json.h"

struct QuarryControllerState {
  int32_t depth = 0;  // the layer being mined, 0 = top layer
  int32_t level = 0;  // zero-based level index (levels won so far); shown as level + 1

  friend bool operator==(const QuarryControllerState&, const QuarryControllerState&) = default;
};

struct LevelProgressControllerState {
  int32_t destroyedBlockCount = 0;     // blocks destroyed in the current level
  int32_t oldDestroyedBlockCount = 0;  // blocks of the layers already cleared in the current level

  friend bool operator==(const LevelProgressControllerState&,
                         const LevelProgressControllerState&) = default;
};

STRATA_JSON_RECORD(QuarryControllerState, depth, level)
STRATA_JSON_RECORD(LevelProgressControllerState, destroyedBlockCount, oldDestroyedBlockCount)
