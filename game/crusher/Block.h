#pragma once
// Block: the handle the quarry builders keep for each placed block. SetLevelCube binds the dirt
// block and the interactable item on the same object and sets the block's interaction level.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/crusher/DirtBlock.h"
#include "game/crusher/InteractableItemBase.h"

class Block : public Behaviour {
 public:
  void SetLevelCube(int32_t level);

  // The components on this object (looked up here when SetLevelCube has not run yet).
  DirtBlock* GetDirtBlock() const;
  InteractableItemBase* GetItemBase() const;

 private:
  Ref<DirtBlock> _dirtBlock;
  Ref<InteractableItemBase> _itemBase;
};
