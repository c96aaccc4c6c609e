/*
 * Takes gems, gold items and gold bars out of the shared pool and hands back the wanted component
 * instead of the raw object. Nothing here places or resets them; the item generator does that
 * after taking one.
 */
#include "game/stack/StackItemFactory.h"

#include "engine/core/GameObject.h"
#include "game/framework/pooling/PoolController.h"
#include "game/stack/GoldBar.h"
#include "game/stack/StackItem.h"

namespace {
using PooledObjectType = PoolController::PooledObjectType;

PooledObjectType PoolOf(StackItemType stackItemType) {
  return stackItemType == StackItemType::Gold ? PooledObjectType::Gold : PooledObjectType::Gem;
}

// The pooled object's T; an object of the pool without one goes straight back to the pool.
template <class T>
T* TakePooled(PooledObjectType pooledObjectType) {
  GameObject* object = PoolController::Instance().GetPooledElement(pooledObjectType);
  if (!object) return nullptr;
  T* component = object->GetComponent<T>();
  if (!component) object->SetActive(false);
  return component;
}
}  // namespace

StackItem* StackItemFactory::GetStackItem(StackItemType stackItemType) {
  return TakePooled<StackItem>(PoolOf(stackItemType));
}

// Entries are skipped only for lacking an object or a StackItem, not for being inactive, so
// callers that need items in play must check activity themselves.
std::vector<StackItem*> StackItemFactory::GetAllStackItems(StackItemType stackItemType) {
  std::vector<StackItem*> items;
  const auto index = static_cast<int32_t>(PoolOf(stackItemType));
  for (const Ref<GameObject>& object : PoolController::Instance().GetAllPooledObjects(index)) {
    if (!object) continue;
    if (StackItem* item = object->GetComponent<StackItem>()) items.push_back(item);
  }
  return items;
}

GoldBar* StackItemFactory::GetGoldBar() { return TakePooled<GoldBar>(PooledObjectType::GoldBar); }
