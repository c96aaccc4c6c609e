#pragma once
// Scene pieces shared by the stack tests: stack items, stacks with their slot bases, a thresher,
// and the general pool filled with the game's pooled objects.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/CashPopup.h"
#include "game/framework/pooling/PoolController.h"
#include "game/stack/GoldBar.h"
#include "game/stack/MaxPopup.h"
#include "game/stack/StackController.h"
#include "game/stack/StackItem.h"
#include "game/stack/ThresherController.h"

namespace stack_test {

using PooledObjectType = PoolController::PooledObjectType;

// Adds the components of a stack item to `root`; `withBody` adds the rigid body and box collider
// that loose items have in play.
inline StackItem& AddItem(GameObject& root, bool gold, bool withBody) {
  if (withBody) {
    root.AddComponent<Rigidbody>();
    root.AddComponent<BoxCollider>().SetSize({0.3f, 0.3f, 0.3f});
  }
  StackItem& item = root.AddComponent<StackItem>();
  item._isGold = gold;
  item._typeItem = gold ? TypeItem::Gold : TypeItem::Gem;
  return item;
}

// A loose item at `position` (no physics: stack logic does not need it).
inline StackItem& MakeItem(Engine& engine, bool gold, const Vector3& position = Vector3::zero,
                           bool withBody = false) {
  engine.BeginBuild();
  GameObject& go = engine.CreateObject(gold ? "Gold" : "Gem");
  go.transform().SetPosition(position);
  StackItem& item = AddItem(go, gold, withBody);
  engine.EndBuild();
  return item;
}

inline Prefab GemPrefab() {
  return Prefab("Gem", [](GameObject& root) { AddItem(root, false, true); });
}
inline Prefab GoldPrefab() {
  return Prefab("Gold", [](GameObject& root) { AddItem(root, true, true); });
}

struct StackSetup {
  int gemBases = 2;
  int goldBases = 1;
  int32_t height = 3;
  float layerSpacing = 0.5f;
  bool player = false;
  StackItemType type = StackItemType::Gem;
  float grabDuration = 0.5f;
  Vector3 rotation{0.0f, 90.0f, 0.0f};
  float scaleFactor = 1.0f;
};

// Gem base i sits at (0.4 i, 0.25, 0); gold base i at (0.4 i, 0.25, -1).
inline Vector3 GemBase(int i) { return {0.4f * static_cast<float>(i), 0.25f, 0.0f}; }
inline Vector3 GoldBase(int i) { return {0.4f * static_cast<float>(i), 0.25f, -1.0f}; }

// A vehicle object named `name` carrying a stack (and, with `extra`, more components added before
// the stack is created).
template <class Extra = void (*)(GameObject&)>
StackController& MakeStack(Engine& engine, const StackSetup& setup, const std::string& name = "Car",
                           Extra extra = [](GameObject&) {}) {
  engine.BeginBuild();
  GameObject& car = engine.CreateObject(name);
  GameObject& parent = engine.CreateObject("StackParent", &car.transform());
  parent.transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
  auto& stack = car.AddComponent<StackController>();
  stack.stackItemParent = &parent.transform();
  for (int i = 0; i < setup.gemBases; ++i) {
    GameObject& base = engine.CreateObject("Base", &parent.transform());
    base.transform().SetLocalPosition(GemBase(i));
    stack.stackBasePositions.emplace_back(&base.transform());
  }
  for (int i = 0; i < setup.goldBases; ++i) {
    GameObject& base = engine.CreateObject("GoldBase", &parent.transform());
    base.transform().SetLocalPosition(GoldBase(i));
    stack.stackGoldBasePositions.emplace_back(&base.transform());
  }
  stack.stackHeight = setup.height;
  stack.stackItemDimension = {0.3f, setup.layerSpacing, 0.3f};
  stack.stackItemRotation = setup.rotation;
  stack.stackItemScaleFactor = setup.scaleFactor;
  stack.stackItemType = setup.type;
  stack.isCausingVibration = setup.player;
  stack.itemGrabDuration = setup.grabDuration;
  extra(car);
  engine.EndBuild();
  return stack;
}

// A thresher of `kind` at `position` whose landing area is a 1 m trigger box on it.
inline ThresherController& MakeThresher(Engine& engine, TypeItem kind = TypeItem::Gem,
                                        const Vector3& position = {10.0f, 0.0f, 0.0f}) {
  engine.BeginBuild();
  GameObject& go = engine.CreateObject("Thresher");
  go.transform().SetPosition(position);
  GameObject& surface = engine.CreateObject("Surface", &go.transform());
  surface.transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
  auto& box = surface.AddComponent<BoxCollider>();
  box.SetIsTrigger(true);
  auto& thresher = go.AddComponent<ThresherController>();
  thresher._typeItem = kind;
  thresher.thresherSurfaceBounds = &box;
  engine.EndBuild();
  return thresher;
}

// How many objects of each pooled kind the general pool holds.
struct PoolSizes {
  int gems = 0;
  int maxPopups = 0;
  int cashPopups = 0;
  int goldBars = 0;
  int golds = 0;
  float cashPopupFlight = 0.75f;  // seconds
};

inline Prefab CashPopupPrefab(float flight) {
  return Prefab("CashPopup", [flight](GameObject& root) { root.AddComponent<CashPopup>().transitionDuration = flight; });
}

inline Prefab GoldBarPrefab() {
  return Prefab("GoldBar", [](GameObject& root) {
    Engine& engine = root.engine();
    GameObject& model = engine.CreateObject("Model", &root.transform());
    GameObject& gold = engine.CreateObject("GoldItem", &root.transform());
    // Hidden in the block: no contacts until the launch switches the collider on.
    StackItem& item = AddItem(gold, true, true);
    gold.GetComponent<Rigidbody>()->SetIsKinematic(true);
    gold.GetComponent<BoxCollider>()->SetEnabled(false);
    auto& bar = root.AddComponent<GoldBar>();
    bar._model = &model.transform();
    bar._stackItem = &item;
  });
}

// The general pool, in PooledObjectType order, with its copies under one holder object.
inline PoolController& MakePools(Engine& engine, const PoolSizes& sizes) {
  engine.BeginBuild();
  GameObject& holder = engine.CreateObject("Pooled");
  GameObject& host = engine.CreateObject("Pools");
  auto& pools = host.AddComponent<PoolController>();
  auto add = [&](Prefab prefab, int amount) {
    PoolController::PoolItem item;
    item.pooledObject = std::move(prefab);
    item.pooledAmount = amount;
    item.parent = &holder.transform();
    pools.itemsToPool.push_back(item);
  };
  add(GemPrefab(), sizes.gems);
  add(Prefab("Smoke", [](GameObject&) {}), 0);
  add(Prefab("MaxPopup", [](GameObject& root) { root.AddComponent<MaxPopup>(); }), sizes.maxPopups);
  add(CashPopupPrefab(sizes.cashPopupFlight), sizes.cashPopups);
  add(GoldBarPrefab(), sizes.goldBars);
  add(GoldPrefab(), sizes.golds);
  engine.EndBuild();
  return pools;
}

// Active objects of one pool.
inline int ActiveInPool(PoolController& pools, PooledObjectType type) {
  int active = 0;
  for (const Ref<GameObject>& object : pools.GetAllPooledObjects(static_cast<int32_t>(type))) {
    if (object && object->activeSelf()) ++active;
  }
  return active;
}

// A UI point for cash popups to fly to.
inline RectTransform& MakePopupTarget(Engine& engine) {
  GameObject& go = engine.CreateObjectWith<RectTransform>("GoldCounter");
  return static_cast<RectTransform&>(go.transform());
}

}  // namespace stack_test
