#pragma once
// StackItemGenerator: brings loot into the world. Drops pooled gems with a random throw where a
// block was crushed, places gold bars, counts the thresher's payouts, and on LevelWon sweeps every
// gem still in play (loose or carried) into the thresher.

#include <any>
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/framework/Ovek_Rng.h"
#include "game/framework/Singleton.h"
#include "game/stack/StackItemType.h"

class GoldBar;
class StackController;
class StackItem;
class StackItemFactory;
class ThresherController;

class StackItemGenerator : public Ovek_Framework::Singleton<StackItemGenerator> {
 public:
  // Tween pool sizes that cover bursts of fly-ins and the end-of-level sweep.
  static constexpr int kTweenCapacity = 350;
  static constexpr int kSequenceCapacity = 50;

  // ---- scene setting ----
  Ref<ThresherController> thresherController;

  // A pooled item thrown from `generationPosition`; none when the pool has none free.
  StackItem* GeneratePickupStackItem(StackItemType stackItemType, const Vector3& generationPosition);
  // A pooled gold bar at `generationPosition` + its offset; none when the pool has none free.
  GoldBar* GenerateGoldBar(const Vector3& generationPosition, int32_t rewardedValue);
  // The end-of-level sweep of every active gem into the thresher.
  void ProcessUnpickedItems();
  void RegisterItemStackController(StackItemType stackItemType, StackController* stackController);
  // At least targetNumber gems lying free in the scene; false for targetNumber <= 0.
  bool EvaluateAvailableStackItems(int32_t targetNumber) const;
  // The gems lying free in the scene, in list order.
  std::vector<StackItem*> GetAvailableStackItems() const;

  const std::vector<Ref<StackItem>>& StackItems() const { return stackItems; }
  StackController* CurrentStackController() const { return currentStackController.get(); }
  // Gold paid by the thresher since the level started.
  int32_t GoldAddedCount() const { return goldAddedCount; }

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  void UpdateDepositedGoldCount(int32_t value);
  void OnLevelStarted(const std::any& arg);
  void OnLevelWon(const std::any& arg);
  static bool IsAvailable(const StackItem* item);

  std::vector<Ref<StackItem>> stackItems;
  Ref<StackController> currentStackController;
  Ref<StackItemFactory> stackItemFactory;
  int32_t goldAddedCount = 0;
  Ovek_Framework::Ovek_Rng rng;
};
