#pragma once
// PoolingObjectBase: pools of pre-made scene objects, handed out round-robin and returned by
// deactivating them. Pools are filled once, on creation, by InitializePool.

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

namespace Ovek_Framework {

class PoolingObjectBase : public Behaviour {
 public:
  // The description of one pool.
  struct ObjectPoolItemBase {
    Prefab pooledObject;  // the template copied into the pool
    int32_t pooledAmount = 0;
  };

  using Pool = std::vector<Ref<GameObject>>;

  std::vector<Pool> pooledObjectsList;
  // Per pool, the index of the object handed out last.
  std::vector<int32_t> positions;

  // An inactive object of pool `index`, now activated; none when the pool has no free object other
  // than the one handed out last, or there is no such pool. Callers must cope with none.
  virtual GameObject* GetPooledObject(int32_t index);
  // Deactivates every object of pool `index`.
  virtual void ResetElements(int32_t index);
  // Pool `index` itself (empty for a pool that does not exist).
  virtual const Pool& GetAllPooledObjects(int32_t index) const;

 protected:
  void OnCreate() override { InitializePool(); }
  // Fills pooledObjectsList and positions.
  virtual void InitializePool() = 0;

  bool HasPool(int32_t index) const {
    return index >= 0 && static_cast<size_t>(index) < pooledObjectsList.size();
  }
};

}  // namespace Ovek_Framework
