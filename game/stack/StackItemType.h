#pragma once
// The kinds of stacks and items, and where an item is in its life.

#include <cstdint>

// Kind of a stack; gem stacks register with the item generator.
enum class StackItemType : int32_t {
  Gem = 0,
  Gold = 1,
};

// Kind of an item, matched against a thresher's kind.
enum class TypeItem : int32_t {
  Gem = 0,
  Gold = 1,
};

enum class StackItemState : int32_t {
  AvailableForPickup = 0,  // lying in the world, may be collected
  PickedUp = 1,            // collected by some stack
};
