/*
 * Checks which block the container offers to a transform standing in the quarry, and how that
 * answer changes as blocks are switched off, ground away or whole layers cleared. Each test starts
 * from a 3 by 3 quarry of two layers that has run one frame, and moves a probe object around in
 * it.
 */
#include <gtest/gtest.h>

#include "tests/quarry/QuarryTestSupport.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace quarry_test;

class BlockContainer : public EngineTest {
 protected:
  void SetUp() override {
    scene = BuildQuarry(engine(), {.xCells = 3, .zCells = 3, .layers = 2});
    StepFrames(1);
    probe = &engine().CreateObject("Probe").transform();
  }
  // Looks the block up by its generated name and dereferences the result unchecked, so the indices
  // must name a generated cell.
  InteractableItemBase* At(int i, int j, int k = 0) {
    return scene.Layer(k)->transform().Find(fmt::format("Block_{}_{}_{}", i, j, k))->GetComponent<InteractableItemBase>();
  }

  QuarryScene scene;
  Transform* probe = nullptr;
};

TEST_F(BlockContainer, GetBlockFindsTheNearestActiveBlockFirstOfEqualsWinning) {
  probe->SetPosition({2.2f, 0.0f, 1.9f});
  EXPECT_EQ(scene.container->GetBlock(*probe), At(2, 2));
  // Equally near to (0,0) and (0,1): the first in the list wins.
  probe->SetPosition({0.0f, 0.0f, 0.5f});
  EXPECT_EQ(scene.container->GetBlock(*probe), At(0, 0));
  At(0, 0)->gameObject().SetActive(false);
  EXPECT_EQ(scene.container->GetBlock(*probe), At(0, 1));
}

TEST_F(BlockContainer, GetBlockFallsBackToTheFirstItemWhenNoneIsActive) {
  for (Transform* child : scene.Layer(0)->transform().children()) child->gameObject().SetActive(false);
  EXPECT_EQ(scene.container->GetBlock(*probe), At(0, 0));
}

TEST_F(BlockContainer, DestroyedBlocksLeaveTheListAndClearedLayersMoveOn) {
  Grind(*At(1, 1)->GetComponent<Block>());
  // Nine blocks less one. The ground block has left the list, yet its object can still be found by
  // name, which the comparison below relies on.
  EXPECT_EQ(scene.container->GetQuarryLevels()[0].GetAllBlocks().size(), 8u);
  probe->SetPosition({1.0f, 0.0f, 1.0f});
  EXPECT_NE(scene.container->GetBlock(*probe), At(1, 1));

  GrindCurrentLayer(*scene.controller, 8);
  EXPECT_EQ(scene.container->CurrentLevelQuarry(), 1);
  EXPECT_FALSE(scene.planes[0]->activeSelf());
  EXPECT_TRUE(scene.planes[1]->activeSelf());
  EXPECT_EQ(scene.container->GetBlock(*probe), At(1, 1, 1));

  GrindCurrentLayer(*scene.controller, 9);
  // The level now equals the number of layers, one past the last index, so there is no list left
  // to search.
  EXPECT_EQ(scene.container->CurrentLevelQuarry(), 2);
  EXPECT_FALSE(scene.planes[1]->activeSelf());
  EXPECT_EQ(scene.container->GetBlock(*probe), nullptr);
}

TEST_F(BlockContainer, AnEmptiedLayerListGivesNone) {
  // GetAllBlocks hands out the container's own list, so this empties it. An empty list gives null,
  // unlike a list of inactive blocks, which gives its first item.
  scene.container->GetQuarryLevels()[0].GetAllBlocks().clear();
  EXPECT_EQ(scene.container->GetBlock(*probe), nullptr);
}

TEST_F(BlockContainer, DestroyedContainerNoLongerFollowsLayerClears) {
  engine().Destroy(&scene.container->gameObject());
  StepFrames(1);
  EXPECT_EQ(scene.controller->LevelUped.size(), 0u);
}

}  // namespace
