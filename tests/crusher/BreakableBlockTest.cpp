/*
 * Tests the debris that replaces a destroyed dirt block: how copies are pooled and handed out, how
 * long they stay in play, and how their pieces are thrown, shrunk and put back together. A pool
 * test calls MakeController, steps one frame so the pool exists, then takes copies through
 * GetBreakableBlock or by destroying blocks. The tuning values sit in one config shared by the
 * fixture and its templates. The last two tests need no controller: they seed a config and replay
 * its random draws beside it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Prefab.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/crusher/BreakableBlockController.h"
#include "game/framework/Ovek_Rng.h"
#include "tests/crusher/CrusherTestSupport.h"
#include "tests/support/EngineTest.h"

namespace {

using crusher_test::DirtBlockSpec;
using crusher_test::MakeDirtBlock;

// A debris cube of two pieces side by side, sharing `config`.
Prefab DebrisPrefab(const std::string& name, std::shared_ptr<BreakableBlockConfig> config) {
  // The lambda holds the shared pointer by value, so the config lives as long as the prefab, and
  // later edits through the fixture's config_ reach it. BreakableBlock here still means the game
  // component, because the fixture of that name is declared further down.
  return Prefab(name, [config](GameObject& root) {
    auto& debris = root.AddComponent<BreakableBlock>();
    debris.blockConfig = config;
    for (int i = 0; i < 2; ++i) {
      GameObject& piece = CreateGameObject("Piece" + std::to_string(i), &root.transform());
      piece.SetLayer(GameLayers::Gem);
      piece.transform().SetLocalPosition({i * 0.5f - 0.25f, 0, 0});
      piece.transform().SetLocalScale(Vector3::one * 0.5f);
      piece.AddComponent<BoxCollider>();
      piece.AddComponent<MeshRenderer>(PrimitiveType::Cube);
      auto& body = piece.AddComponent<Rigidbody>();
      body.SetIsKinematic(true);
      body.SetUseGravity(false);
      debris.blockPieces.emplace_back(&body);
    }
  });
}

class BreakableBlock : public EngineTest {
 protected:
  BreakableBlockController& MakeController(int templates, int pooledBlockCount) {
    // Each call makes a new config, so a test that tunes config_ has to do so after
    // MakeController. Values set earlier would go to an object that the new pool does not use.
    config_ = std::make_shared<BreakableBlockConfig>();
    config_->throwForceData = {1.0f, 2.0f};
    GameObject& host = engine().CreateObject("Debris");
    GameObject& parent = engine().CreateObject("DebrisParent");
    auto& controller = host.AddComponent<BreakableBlockController>();
    controller.pooledBlockCount = pooledBlockCount;
    controller.breakableBlockParent = &parent.transform();
    for (int i = 0; i < templates; ++i) {
      controller.breakableBlockPrefabs.push_back(DebrisPrefab("Debris" + std::to_string(i), config_));
    }
    return controller;
  }
  static int InPlay(const BreakableBlockController& controller) {
    int active = 0;
    for (const Ref<::BreakableBlock>& block : controller.BreakableBlockPool()) active += block->gameObject().activeSelf();
    return active;
  }
  std::shared_ptr<BreakableBlockConfig> config_;
};

TEST_F(BreakableBlock, PoolIsBuiltOnTheFirstFrameAsInactiveCopiesInTemplateOrder) {
  BreakableBlockController& controller = MakeController(2, 3);
  EXPECT_EQ(controller.GetBreakableBlock(), nullptr) << "nothing to hand out before the first frame";
  StepFrames(1);
  const auto& pool = controller.BreakableBlockPool();
  ASSERT_EQ(pool.size(), 6u);
  for (size_t i = 0; i < pool.size(); ++i) {
    EXPECT_FALSE(pool[i]->gameObject().activeSelf());
    EXPECT_EQ(pool[i]->transform().parent(), controller.breakableBlockParent.get());
    EXPECT_EQ(pool[i]->name(), i < 3 ? "Debris0" : "Debris1");
  }
}

TEST_F(BreakableBlock, ElevenDestructionsWithinTheLifetimeLeaveOneWithoutDebris) {
  // Two templates of five copies give ten debris cubes for eleven blocks. Eleven rounds of two
  // frames stay well below the debris lifetime, so no copy is free again for the last block, which
  // must still vanish.
  BreakableBlockController& controller = MakeController(2, 5);
  StepFrames(1);
  int vanished = 0;
  for (int i = 0; i < 11; ++i) {
    ::DirtBlock& block = MakeDirtBlock(engine(), "Block" + std::to_string(i),
                                       {.position = {i * 2.0f, 0, 0}, .interactionsForDestroy = 1});
    block.OnItemDisabled.Subscribe([&] { ++vanished; });
    block.StartInteractionCoroutine(0.25f, 3);
    StepFrames(2);
  }
  EXPECT_EQ(vanished, 11);
  EXPECT_EQ(InPlay(controller), 10);

  StepSeconds(1.2f);
  EXPECT_EQ(InPlay(controller), 0) << "debris leaves play on its own";
  EXPECT_NE(controller.GetBreakableBlock(), nullptr);
}

TEST_F(BreakableBlock, DebrisLeavesPlayAboutOnePointOneSecondsAfterTheBurst) {
  BreakableBlockController& controller = MakeController(1, 2);
  StepFrames(1);
  ::BreakableBlock* debris = controller.GetBreakableBlock();
  ASSERT_NE(debris, nullptr);
  debris->BreakBlock();
  for (const Ref<Rigidbody>& piece : debris->blockPieces) {
    EXPECT_FALSE(piece->isKinematic());
    EXPECT_TRUE(piece->useGravity());
  }
  // The two checks, at 1.04 s and 1.14 s after the burst, bracket the lifetime.
  StepSeconds(1.04f);
  EXPECT_TRUE(debris->gameObject().activeSelf());
  StepSeconds(0.1f);
  EXPECT_FALSE(debris->gameObject().activeSelf());
}

TEST_F(BreakableBlock, PiecesShrinkByChanceAndAreReassembledOnTheNextHandOut) {
  struct Case {
    float shrinkProbability;
    float expectedScale;
  };
  for (const Case& c : {Case{0.0f, 1.0f}, Case{1.0f, 0.2f}}) {
    test().Restart();
    BreakableBlockController& controller = MakeController(1, 1);
    config_->shrinkProbability = c.shrinkProbability;
    // Equal ends fix the drawn values, so the shrunk scale is 0.2 and is reached in 0.3 s.
    config_->shrinkValueData = {0.2f, 0.2f};
    config_->shrinkDurationData = {0.3f, 0.3f};
    StepFrames(1);
    ::BreakableBlock* debris = controller.GetBreakableBlock();
    ASSERT_NE(debris, nullptr);
    const std::vector<Vector3> recorded = debris->PieceDefaultPositions();
    debris->BreakBlock();
    // At 0.6 s the shrink is over but the debris is still in play. The second wait brings the
    // total to 1.2 s, past the lifetime.
    StepSeconds(0.6f);
    for (const Ref<Rigidbody>& piece : debris->blockPieces) {
      EXPECT_NEAR(piece->transform().localScale().x, c.expectedScale, 1e-4f) << "probability " << c.shrinkProbability;
      EXPECT_NE(piece->transform().localPosition(), recorded[0]);  // thrown away from the cube
    }
    StepSeconds(0.6f);
    ASSERT_FALSE(debris->gameObject().activeSelf());

    // With a single pooled copy the next hand-out must return the same object, already reset. The
    // expected scale is one, not the 0.5 that the prefab gave its pieces.
    ASSERT_EQ(controller.GetBreakableBlock(), debris);
    for (size_t i = 0; i < debris->blockPieces.size(); ++i) {
      Rigidbody& piece = *debris->blockPieces[i];
      EXPECT_EQ(piece.transform().localScale(), Vector3::one);
      EXPECT_EQ(piece.transform().localPosition(), recorded[i]);
      EXPECT_EQ(piece.transform().localRotation(), Quaternion::identity);
      EXPECT_TRUE(piece.isKinematic());
      EXPECT_FALSE(piece.useGravity());
    }
  }
}

TEST_F(BreakableBlock, ThrowsAreNeverDownwardsAndDrawInOrder) {
  BreakableBlockConfig config;
  config.throwForceData = {2.0f, 5.0f};
  config.Rng().ResetSeed(12345);
  Ovek_Framework::Ovek_Rng replay(12345);
  bool sawNegativeX = false, sawPositiveX = false;
  for (int i = 0; i < 200; ++i) {
    // One throw uses four rolls in this order: x, y, z, then the strength that multiplies them. An
    // extra or swapped roll would put the two generators out of step. The y roll starts at zero,
    // so 0.5 with strength 4 gives 2 and no throw points down.
    const Vector3 force = config.GetThrowForce();
    const float a = replay.RollRandomFloatMinusOneToOne();
    const float b = replay.RollRandomFloatZeroToOne();
    const float c = replay.RollRandomFloatMinusOneToOne();
    const float d = replay.RollRandomFloatInRange(2.0f, 5.0f);
    ASSERT_EQ(force, Vector3(a * d, b * d, c * d)) << "draw " << i;
    ASSERT_GE(force.y, 0.0f);
    sawNegativeX |= force.x < 0;
    sawPositiveX |= force.x > 0;
  }
  EXPECT_TRUE(sawNegativeX && sawPositiveX);
}

TEST_F(BreakableBlock, ShrinkDrawsChanceThenScaleThenDuration) {
  BreakableBlockConfig config;
  config.shrinkProbability = 0.5f;
  config.shrinkValueData = {0.1f, 0.4f};
  config.shrinkDurationData = {0.2f, 0.9f};
  config.Rng().ResetSeed(7);
  Ovek_Framework::Ovek_Rng replay(7);
  for (int i = 0; i < 50; ++i) {
    const bool shrinks = config.IsShrinking();
    ASSERT_EQ(shrinks, replay.RollRandomChance(0.5f));
    // A failed chance rolls nothing for scale or duration on either side, which keeps both
    // sequences aligned for the next round.
    if (!shrinks) continue;
    ASSERT_EQ(config.GetShrunkScale(), replay.RollRandomFloatInRange(0.1f, 0.4f));
    ASSERT_EQ(config.GetShrinkDuration(), replay.RollRandomFloatInRange(0.2f, 0.9f));
  }
}

}  // namespace
