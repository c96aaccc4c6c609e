/*
 * Hands out inactive objects by searching each pool circularly from the position after the last
 * one given. Deactivating an object is what makes it available again, so no separate free list is
 * kept.
 */
#include "game/framework/pooling/PoolingObjectBase.h"

namespace Ovek_Framework {

GameObject* PoolingObjectBase::GetPooledObject(int32_t index) {
  if (!HasPool(index) || static_cast<size_t>(index) >= positions.size()) return nullptr;
  Pool& pool = pooledObjectsList[static_cast<size_t>(index)];
  const int64_t n = static_cast<int64_t>(pool.size());
  const int64_t last = positions[static_cast<size_t>(index)];
  // n - 1 candidates after the one handed out last; that one is never among them.
  for (int64_t step = 1; step < n; ++step) {
    // Wraps past the end and stays non-negative: with n = 4 and last = 3, steps 1 to 3 try 0, 1
    // and 2.
    const int64_t candidate = ((last + step) % n + n) % n;
    GameObject* object = pool[static_cast<size_t>(candidate)].get();
    // Skips objects that are gone or being destroyed. Since activity is judged in the hierarchy,
    // an object under an inactive parent also counts as free.
    if (!object || object->isDestroying() || object->activeInHierarchy()) continue;
    positions[static_cast<size_t>(index)] = static_cast<int32_t>(candidate);
    object->SetActive(true);
    return object;
  }
  return nullptr;
}

void PoolingObjectBase::ResetElements(int32_t index) {
  if (!HasPool(index)) return;
  for (const Ref<GameObject>& ref : pooledObjectsList[static_cast<size_t>(index)]) {
    if (GameObject* object = ref.get()) object->SetActive(false);
  }
}

const PoolingObjectBase::Pool& PoolingObjectBase::GetAllPooledObjects(int32_t index) const {
  // Static, so the returned reference outlives the call.
  static const Pool kNoPool;
  return HasPool(index) ? pooledObjectsList[static_cast<size_t>(index)] : kNoPool;
}

}  // namespace Ovek_Framework
