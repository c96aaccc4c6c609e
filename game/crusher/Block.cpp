/*
 * Caches the sibling components in SetLevelCube; the getters prefer the cached reference and
 * search the object again when it is empty or its target is gone, without storing the result.
 */
#include "game/crusher/Block.h"

#include "engine/core/GameObject.h"

void Block::SetLevelCube(int32_t level) {
  _dirtBlock = GetComponent<DirtBlock>();
  _itemBase = GetComponent<InteractableItemBase>();
  if (DirtBlock* dirt = _dirtBlock.get()) dirt->SetBlockInteractionLevel(level);
}

DirtBlock* Block::GetDirtBlock() const {
  if (DirtBlock* bound = _dirtBlock.get()) return bound;
  return GetComponent<DirtBlock>();
}

InteractableItemBase* Block::GetItemBase() const {
  if (InteractableItemBase* bound = _itemBase.get()) return bound;
  return GetComponent<InteractableItemBase>();
}
