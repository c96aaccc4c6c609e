#pragma once
// Prefabs of the effects: the smoke puff of a crushed block and the UI popups (cash and "MAX").

#include "engine/core/Prefab.h"

namespace prefabs {

// A pooled puff of smoke: one burst of soft particles.
Prefab SmokeEffect();
// A world-anchored "+" popup that flies to the gold counter (its pool lives under the canvas).
Prefab CashPopup();
// The "MAX" popup shown over a full stack.
Prefab MaxPopup();

}  // namespace prefabs
