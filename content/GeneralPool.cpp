/*
 * Adds a PoolController to the host and fills its list with six pool descriptions, each a prefab,
 * an amount and a parent transform.
 */
#include "content/GeneralPool.h"

#include "content/prefabs/EffectPrefabs.h"
#include "content/prefabs/ItemPrefabs.h"
#include "engine/core/GameObject.h"

PoolController& AddGeneralPool(GameObject& host, Transform& worldParent, Transform& uiParent,
                               const PoolSizes& sizes) {
  auto& pool = host.AddComponent<PoolController>();
  auto add = [&pool](Prefab prefab, int32_t amount, Transform& parent) {
    PoolController::PoolItem item;
    item.pooledObject = std::move(prefab);
    item.pooledAmount = amount;
    item.parent = &parent;
    pool.itemsToPool.push_back(std::move(item));
  };
  // The order of these calls sets each pool's index and has to match PooledObjectType; one
  // inserted in the middle would shift those after it.
  add(prefabs::Gem(), sizes.gems, worldParent);
  add(prefabs::SmokeEffect(), sizes.smoke, worldParent);
  add(prefabs::MaxPopup(), sizes.maxPopups, uiParent);
  add(prefabs::CashPopup(), sizes.cashPopups, uiParent);
  add(prefabs::GoldBar(), sizes.goldBars, worldParent);
  add(prefabs::GoldItem(), sizes.goldItems, worldParent);
  return pool;
}
