#pragma once
// Prefabs of the quarry: the dirt block of a layer and the debris blocks that replace destroyed ones.

#include <memory>
#include <vector>

#include "content/LevelData.h"
#include "engine/core/Prefab.h"

class BreakableBlockConfig;

namespace prefabs {

// A unit dirt block on the block layer: collider, primary and secondary models, crack overlay,
// smoke puff, a hidden drop-preview gem, and its Block handle.
Prefab DirtBlock(const BlockTemplateData& data, int layerIndex);

// The debris templates: four small corner cubes of a split cube, and four columns,
// sharing one burst config.
std::vector<Prefab> DebrisBlocks(std::shared_ptr<BreakableBlockConfig> config);
std::shared_ptr<BreakableBlockConfig> DebrisConfig();

}  // namespace prefabs
