/*
 * Maps each pooled object type to its pool index, fills the pools from the scene's item list, and
 * leaves the search for a free object to the base class.
 */
#include "game/framework/pooling/PoolController.h"

GameObject* PoolController::GetPooledElement(PooledObjectType pooledObjectType,
                                             const std::function<void(GameObject&)>& pooledItemAction) {
  const auto index = static_cast<int32_t>(pooledObjectType);
  if (!HasPool(index)) return nullptr;
  GameObject* object = GetPooledObject(index);
  // The object is already active when the action sees it.
  if (object && pooledItemAction) pooledItemAction(*object);
  return object;
}

void PoolController::DisableAllPooledElements(PooledObjectType pooledObjectType) {
  ResetElements(static_cast<int32_t>(pooledObjectType));
}

void PoolController::ResetElements(int32_t index) {
  if (!HasPool(index)) return;
  for (const Ref<GameObject>& ref : pooledObjectsList[static_cast<size_t>(index)]) {
    GameObject* object = ref.get();
    if (!object) continue;
    // Detaching comes on top of what the base version does, so objects parented elsewhere while in
    // use do not stay there.
    object->transform().SetParent(nullptr);
    object->SetActive(false);
  }
}

void PoolController::InitializePool() {
  for (const PoolItem& item : itemsToPool) {
    Pool pool;
    for (int32_t i = 0; i < item.pooledAmount; ++i) {
      GameObject* copy = Instantiate(item.pooledObject, item.parent.get());
      if (!copy) continue;
      copy->SetActive(false);
      pool.emplace_back(copy);
    }
    // Pushed even when no copy was made, so later pools keep the index of their enum value.
    pooledObjectsList.push_back(std::move(pool));
    // Starting at 0 makes the first search begin with object 1.
    positions.push_back(0);
  }
}
