#pragma once
// PoolController: the game's general pool, one pool per PooledObjectType, filled from itemsToPool
// (scene setting, in PooledObjectType order).

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Transform.h"
#include "game/framework/pooling/PoolingSingleton.h"

class PoolController : public Ovek_Framework::PoolingSingleton<PoolController> {
 public:
  // The value is the pool's index.
  enum class PooledObjectType : int32_t {
    Gem = 0,
    CrushSmokeVFX = 1,
    MaxPopup = 2,
    CashPopup = 3,
    GoldBar = 4,
    Gold = 5,
  };

  struct PoolItem : ObjectPoolItemBase {
    Ref<Transform> parent;  // where the copies are created
  };

  std::vector<PoolItem> itemsToPool;

  // An object of the type's pool, after `pooledItemAction` (when given) has seen it; none when the
  // pool is exhausted or the type has no pool.
  GameObject* GetPooledElement(PooledObjectType pooledObjectType,
                               const std::function<void(GameObject&)>& pooledItemAction = nullptr);
  void DisableAllPooledElements(PooledObjectType pooledObjectType);

  // Detaches every object of the pool to the scene root and deactivates it.
  void ResetElements(int32_t index) override;

 protected:
  void InitializePool() override;
};
