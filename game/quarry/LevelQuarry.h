#pragma once
// LevelQuarry: the items of one quarry layer still standing, as the block container keeps them.

#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "game/crusher/InteractableItemBase.h"

class LevelQuarry {
 public:
  using BlockList = std::vector<Ref<InteractableItemBase>>;

  LevelQuarry() = default;
  // Keeps the given list itself (moved in), not a copy of it.
  explicit LevelQuarry(BlockList blocksInLevel) : _allBlocks(std::move(blocksInLevel)) {}

  BlockList& GetAllBlocks() { return _allBlocks; }
  const BlockList& GetAllBlocks() const { return _allBlocks; }

 private:
  BlockList _allBlocks;
};
