#pragma once
// StackController: the items a vehicle carries. Items are kept bottom (index 0) to top, laid out on
// a grid of slots local to stackItemParent (layers advance along +z), fly into their slot when
// registered, and are handed out one at a time to a thresher. Gems and gold items share the one
// list; gold items all go to the first gold slot.
//
// Capacity is the number of gem slots minus 2. Every change of the item count is announced through
// OnStackItemCountChanged(currentCount, maxCount).

#include <any>
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "game/framework/Ovek_Rng.h"
#include "game/stack/StackItemType.h"

class CarMaxPopupController;
class StackItem;
class ThresherController;

using OnStackItemCountChangedEventHandler = Handler<int32_t, int32_t>;

class StackController : public Behaviour {
 public:
  // ---- scene settings ----
  float itemGrabDuration = 0.5f;  // seconds of the last leg of the fly-in
  bool resetsOnNewLevel = true;   // kept for the scene data; nothing reads it
  Ref<Transform> stackItemParent;
  std::vector<Ref<Transform>> stackBasePositions;      // base slots of the gem grid (local positions)
  std::vector<Ref<Transform>> stackGoldBasePositions;  // base slots of the gold grid
  int32_t stackHeight = 3;                             // layers of the grid
  Vector3 stackItemDimension;                          // y is the spacing between layers
  Vector3 stackItemRotation;                           // local Euler angles of a stacked item
  float stackItemScaleFactor = 1.0f;
  StackItemType stackItemType = StackItemType::Gem;
  bool isCausingVibration = false;  // true on the player's stacks

  Event<int32_t, int32_t> OnStackItemCountChanged;  // (currentCount, maxCount)
  Event<> OnStackItemRetrieved;

  // ---- properties ----
  StackItemType StackType() const { return stackItemType; }
  Vector3 StackParentPosition() const;
  int32_t Count() const { return static_cast<int32_t>(stackItems.size()); }
  // Gem slots minus 2; negative for a stack without gem base positions.
  int32_t Capacity() const { return static_cast<int32_t>(stackPositions.size()) - 2; }
  // Exactly at capacity; a count above it is not full.
  bool IsFull() const { return Count() == Capacity(); }
  bool IsEmpty() const { return stackItems.empty(); }
  int32_t StackHeight() const { return stackHeight; }
  const std::vector<Ref<StackItem>>& GetStackItems() const { return stackItems; }
  bool IsPlayer() const { return isCausingVibration; }
  bool IsAcceptingItems() const { return isAcceptingItems; }
  const std::vector<Vector3>& StackPositions() const { return stackPositions; }
  const std::vector<Vector3>& StackGoldPositions() const { return stackGoldPositions; }
  // Retrieval cursor counted from the top (1 = top item).
  int32_t RetrievalIndex() const { return index; }

  // ---- operations ----
  // Adds the item and starts its fly-in; false (item untouched) when the stack does not accept
  // items, a gem finds the stack at capacity, the item is already in this stack, or a gold item
  // finds no gold slot.
  bool TryRegisterStackedItem(StackItem* stackItem, bool useObjectProxyJump, bool isInstant);
  // Hands the thresher one item of its kind, walking the cursor down from the top past items of
  // the other kind. `resStackItem` is the candidate even when it is refused.
  bool TryRetrieveStackedItem(StackItem*& resStackItem, bool& isPlayer,
                              const ThresherController* thresherController);
  // Removes the top item, deactivates it and returns it; none on an empty stack.
  StackItem* RetrieveStackItem();
  // New layer count: rebuilds the gem slots (the gold slots keep their creation height).
  void SetStackHeight(int32_t value);
  // A gem stack becomes the item generator's current stack.
  void RegisterStackController();
  // Detaches and deactivates every item and empties the list without a notification.
  bool TryDisposeStackItems(const Vector3& disposalPosition);
  void ForceReloadStackState();

  // The slot rule: for each layer i < height, for each base in order, base + (0, 0, spacing * i).
  static std::vector<Vector3> BuildSlotPositions(const std::vector<Ref<Transform>>& bases,
                                                 int32_t height, float spacing);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDisable() override;

 private:
  Routine MoveAddedStackItemRoutine(Ref<StackItem> stackItem, Vector3 stackPosition, bool useJump,
                                    float duration);
  void OnLevelWon(const std::any& arg);
  void OnLevelStarted(const std::any& arg);
  void RaiseCountChanged(int32_t maxCount);
  // Items destroyed from outside are forgotten (and the count announced) before the list is used.
  void DropDestroyedItems();
  bool Contains(const StackItem* item) const;

  Ref<CarMaxPopupController> carMaxPopupController;
  std::vector<Vector3> stackPositions;
  std::vector<Vector3> stackGoldPositions;
  std::vector<Ref<StackItem>> stackItems;
  bool isAcceptingItems = true;
  Ovek_Framework::Ovek_Rng rng;
  int32_t index = 1;
};
