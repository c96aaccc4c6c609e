#pragma once
// Prefabs of the loot: the gem, the gold item and the gold bar (templates of their pools).

#include "engine/core/Prefab.h"

namespace prefabs {

// A loose gem on the gem layer: a physics body that stacks collect, shimmering until picked up.
Prefab Gem();
// A gold item: the gold kind of stack item.
Prefab GoldItem();
// A gold bar hidden in a block, with its light beam and the gold item it hands out.
Prefab GoldBar();

}  // namespace prefabs
