#pragma once
// StackItemFactory: the item generator's access to the general pool (gems, gold items, gold bars).
// Every getter gives none when the pool has nothing free.

#include <vector>

#include "engine/core/Behaviour.h"
#include "game/stack/StackItemType.h"

class GoldBar;
class StackItem;

class StackItemFactory : public Behaviour {
 public:
  // One item of the Gold pool for StackItemType::Gold, of the Gem pool otherwise.
  StackItem* GetStackItem(StackItemType stackItemType);
  // Every object of that pool, in pool order, as its StackItem.
  std::vector<StackItem*> GetAllStackItems(StackItemType stackItemType);
  GoldBar* GetGoldBar();
};
