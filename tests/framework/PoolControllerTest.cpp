/*
 * Builds pool controllers the way a scene does and checks how they fill, hand out and reset their
 * objects, and that one instance stays in charge. A pool is a list of copies plus a position, the
 * index handed out last. The search starts after that position, wraps round, and takes the first
 * copy that exists and is inactive, but not the one at the position itself. An object is given
 * back simply by deactivating it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Prefab.h"
#include "game/framework/pooling/PoolController.h"
#include "tests/support/EngineTest.h"

using Type = PoolController::PooledObjectType;

namespace {
// Counts how often pooled copies were created.
struct PooledMarker : Behaviour {
  // Static, so it keeps counting from test to test. A test that reads it must set it to zero
  // first.
  static inline int created = 0;

 protected:
  void OnCreate() override { ++created; }
};
}  // namespace


class PoolingObjectBase : public EngineTest {
 protected:
  // A pool controller with pools of the given sizes, built the way a scene builds it.
  ::PoolController& Build(const std::vector<int>& sizes) {
    // The pool sizes are filled in only after the component is added, so the pools may not be
    // created before EndBuild. Otherwise they would find an empty list.
    engine().BeginBuild();
    GameObject& holder = engine().CreateObject("Pooled");
    holder_ = &holder.transform();
    GameObject& host = engine().CreateObject("Pools");
    auto& pools = host.AddComponent<::PoolController>();
    for (int size : sizes) {
      ::PoolController::PoolItem item;
      item.pooledObject = Prefab("Item", [](GameObject& root) { root.AddComponent<PooledMarker>(); });
      item.pooledAmount = size;
      item.parent = holder_.get();
      pools.itemsToPool.push_back(item);
    }
    engine().EndBuild();
    return pools;
  }
  // Neither index is checked, so both must be in range. The result is null once the copy has been
  // destroyed.
  GameObject* At(::PoolController& pools, int pool, int index) {
    return pools.GetAllPooledObjects(pool)[static_cast<size_t>(index)].get();
  }
  // Each Build replaces this, so it refers to the parent used by the latest one.
  Ref<Transform> holder_;
};

TEST_F(PoolingObjectBase, PoolsAreFilledWithInactiveCopiesUnderTheParent) {
  PooledMarker::created = 0;
  ::PoolController& pools = Build({3, 2});
  ASSERT_EQ(pools.pooledObjectsList.size(), 2u);
  // A fresh pool starts at position 0, so copy 0 counts as the last one handed out and the first
  // request gives copy 1.
  EXPECT_EQ(pools.positions, (std::vector<int32_t>{0, 0}));
  EXPECT_EQ(pools.GetAllPooledObjects(0).size(), 3u);
  for (const Ref<GameObject>& copy : pools.GetAllPooledObjects(1)) {
    ASSERT_NE(copy.get(), nullptr);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->transform().parent(), holder_.get());
  }
  EXPECT_EQ(PooledMarker::created, 5);  // each copy was created before it was put away
}

TEST_F(PoolingObjectBase, HandingOutGoesRoundRobinAfterTheLastOne) {
  ::PoolController& pools = Build({3});
  std::vector<GameObject*> handed;
  for (int i = 0; i < 3; ++i) {
    GameObject* object = pools.GetPooledObject(0);
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->activeSelf());
    handed.push_back(object);
    // All copies are free again on each turn, so the order 1, 2, 0 comes from the position alone.
    // A search from the front would give 1, 0, 1.
    object->SetActive(false);  // returned at once
  }
  EXPECT_EQ(handed[0], At(pools, 0, 1));
  EXPECT_EQ(handed[1], At(pools, 0, 2));
  EXPECT_EQ(handed[2], At(pools, 0, 0));
}

TEST_F(PoolingObjectBase, OnlyInactiveObjectsOtherThanTheLastOneHandedOutQualify) {
  struct Case {
    std::vector<bool> active;
    int position;
    int expected;  // -1: none
  };
  // In the second row copies 0 and 2 are free, but 0 is at the position, so the search passes the
  // active 1 and takes 2.
  const Case cases[] = {
      {{false, true, true}, 2, 0},
      {{false, true, false}, 0, 2},
      {{true, true, true}, 0, -1},
      {{false, true, true}, 1, 0},
      {{true, true, false}, 2, -1},  // the only free one is the one handed out last
  };
  // Every turn adds another controller to the same engine. A duplicate is destroyed once a frame
  // passes, so no frame may be stepped inside this loop.
  for (const Case& c : cases) {
    ::PoolController& pools = Build({3});
    for (int i = 0; i < 3; ++i) At(pools, 0, i)->SetActive(c.active[static_cast<size_t>(i)]);
    pools.positions[0] = c.position;
    GameObject* got = pools.GetPooledObject(0);
    if (c.expected < 0) {
      EXPECT_EQ(got, nullptr);
      // A failed search must leave the position alone, or the next one would start from the wrong
      // place.
      EXPECT_EQ(pools.positions[0], c.position);
    } else {
      EXPECT_EQ(got, At(pools, 0, c.expected));
      EXPECT_EQ(pools.positions[0], c.expected);
    }
  }
}

// A single copy is at index 0, where the position starts, so it is ruled out each time. An empty
// pool has nothing to search.
TEST_F(PoolingObjectBase, APoolOfOneOrNoneNeverHandsOutAnything) {
  ::PoolController& pools = Build({1, 0});
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(pools.GetPooledObject(0), nullptr);
    EXPECT_EQ(pools.GetPooledObject(1), nullptr);
  }
  EXPECT_FALSE(At(pools, 0, 0)->activeSelf());
}

TEST_F(PoolingObjectBase, ADestroyedPoolObjectIsPassedOver) {
  ::PoolController& pools = Build({3});
  Destroy(At(pools, 0, 1));
  // The destruction takes effect with the frame. Copy 1 would have been next, so the search moves
  // on to 2.
  StepFrames(1);
  EXPECT_EQ(pools.GetPooledObject(0), At(pools, 0, 2));
}

TEST_F(PoolingObjectBase, GetPooledElementRefusesTypesWithoutAPoolAndCallsTheAction) {
  ::PoolController& pools = Build({3, 3, 3, 3, 3, 3});
  // Six pools use the indices 0 to 5, so 6 and -1 lie just outside on either side.
  EXPECT_EQ(pools.GetPooledElement(static_cast<Type>(6)), nullptr);
  EXPECT_EQ(pools.GetPooledElement(static_cast<Type>(-1)), nullptr);
  EXPECT_EQ(pools.positions, (std::vector<int32_t>(6, 0)));

  GameObject* seen = nullptr;
  GameObject* gold = pools.GetPooledElement(Type::Gold, [&](GameObject& object) { seen = &object; });
  EXPECT_EQ(gold, At(pools, 5, 1));
  EXPECT_EQ(seen, gold);
}

TEST_F(PoolingObjectBase, AnExhaustedPoolGivesNoneAndNoCallback) {
  ::PoolController& pools = Build({2});
  ASSERT_NE(pools.GetPooledElement(Type::Gem), nullptr);
  // The first request took copy 1, so this one wraps to copy 0. Now both are active and a third
  // request finds nothing.
  ASSERT_NE(pools.GetPooledElement(Type::Gem), nullptr);
  bool called = false;
  EXPECT_EQ(pools.GetPooledElement(Type::Gem, [&](GameObject&) { called = true; }), nullptr);
  EXPECT_FALSE(called);
}

TEST_F(PoolingObjectBase, ResetElementsDetachesAndDeactivatesEveryObject) {
  ::PoolController& pools = Build({3, 2});
  pools.GetPooledObject(0);
  pools.GetPooledObject(0);
  // Copies 1 and 2 are active by now and copy 0 was never handed out. The reset has to detach all
  // three, whatever their state.
  pools.DisableAllPooledElements(Type::Gem);
  for (const Ref<GameObject>& copy : pools.GetAllPooledObjects(0)) {
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->transform().parent(), nullptr);
  }
  EXPECT_EQ(At(pools, 1, 0)->transform().parent(), holder_.get());  // other pools untouched
}

// The fixture shares the game class's name, so it lives in a namespace of its own.
namespace suite {
// Inside this namespace the plain name means the fixture, so the game class is written with a
// leading "::".
class PoolController : public PoolingObjectBase {};

TEST_F(PoolController, InstanceFindsThePoolAndADuplicateDestroysItsObject) {
  ::PoolController& first = Build({2});
  EXPECT_EQ(&::PoolController::Instance(), &first);
  ::PoolController& second = Build({2});
  // Taken before the frame runs, because this handle turns null when the object goes, while the
  // reference second would then dangle.
  Ref<GameObject> secondObject(second.gameObject());
  StepFrames(1);
  EXPECT_EQ(secondObject.get(), nullptr);
  EXPECT_EQ(&::PoolController::Instance(), &first);
}

TEST_F(PoolController, DisablingTheInstanceDestroysItsObject) {
  ::PoolController& pools = Build({2});
  Ref<GameObject> host(pools.gameObject());
  pools.SetEnabled(false);
  StepFrames(1);
  EXPECT_EQ(host.get(), nullptr);
  ::PoolController& fresh = ::PoolController::Instance();
  // With the old instance gone, asking for it creates a new object named after the class. Nobody
  // gave it items, so it has no pools.
  EXPECT_EQ(fresh.gameObject().name(), "PoolController");
  EXPECT_TRUE(fresh.pooledObjectsList.empty());
}
}  // namespace suite
