/*
 * Tests a dirt block from the first grinding attempt to its removal: how many attempts it takes,
 * what it reports, and which debris, gems and gold it leaves. Some tests call TryInteract directly
 * to count attempts one by one; others use StartInteractionCoroutine, which also takes the
 * destroyed block out of play. Debris and gems come from pools that a test must create with
 * MakeDebrisPool or MakeGemPool before the block is destroyed. The remaining tests cover colour,
 * the destructible switch, resetting, the Block handle and the navigation surface.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Prefab.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/crusher/BreakableBlockController.h"
#include "game/economy/CurrencyController.h"
#include "game/economy/GameStatsController.h"
#include "game/framework/pooling/PoolController.h"
#include "game/stack/StackItem.h"
#include "game/stack/StackItemFactory.h"
#include "game/stack/StackItemGenerator.h"
#include "tests/crusher/CrusherTestSupport.h"
#include "tests/support/EngineTest.h"

namespace {

using crusher_test::DirtBlockSpec;
using crusher_test::MakeDirtBlock;

// The fixture hides the component of the same name, so the tests write ::DirtBlock for the game
// class. BreakableBlock needs no such prefix in these tests.
class DirtBlock : public EngineTest {
 protected:
  // Attempts at `levelPlayer` until one destroys the block; every earlier one must report false.
  static int AttemptsUntilDestroyed(::DirtBlock& block, int32_t levelPlayer, int limit = 100) {
    // Counting starts at 1, so the result is the number of attempts made, including the destroying
    // one. A result of -1 means the block outlasted the limit.
    for (int attempt = 1; attempt <= limit; ++attempt) {
      if (block.TryInteract(levelPlayer)) return attempt;
    }
    return -1;
  }

  // A debris pool of `count` copies of a one-piece debris cube.
  BreakableBlockController& MakeDebrisPool(int count) {
    GameObject& host = engine().CreateObject("Debris");
    auto& controller = host.AddComponent<BreakableBlockController>();
    controller.pooledBlockCount = count;
    controller.breakableBlockPrefabs.push_back(Prefab("DebrisCube", [](GameObject& root) {
      GameObject& piece = CreateGameObject("Piece", &root.transform());
      piece.AddComponent<BoxCollider>();
      piece.AddComponent<MeshRenderer>(PrimitiveType::Cube);
      auto& body = piece.AddComponent<Rigidbody>();
      body.SetIsKinematic(true);
      auto& debris = root.AddComponent<BreakableBlock>();
      debris.blockConfig = std::make_shared<BreakableBlockConfig>();
      debris.blockPieces.emplace_back(&body);
    }));
    StepFrames(1);  // the pool fills on the controller's first frame
    return controller;
  }

  // The item generator with a gem pool of `poolSize` loose gems.
  void MakeGemPool(int poolSize) {
    engine().BeginBuild();
    GameObject& pools = engine().CreateObject("Pools");
    auto& controller = pools.AddComponent<PoolController>();
    PoolController::PoolItem gems;
    gems.pooledAmount = poolSize;
    gems.parent = &pools.transform();
    gems.pooledObject = Prefab("Gem", [](GameObject& root) {
      root.SetLayer(GameLayers::Gem);
      root.AddComponent<BoxCollider>().SetSize(Vector3::one * 0.3f);
      root.AddComponent<Rigidbody>();
      root.AddComponent<StackItem>();
    });
    // The gem pool is the first and only entry here, which is why a later test can read it back by
    // index 0.
    controller.itemsToPool.push_back(gems);
    GameObject& generator = engine().CreateObject("Generator");
    generator.AddComponent<StackItemFactory>();
    generator.AddComponent<StackItemGenerator>();
    engine().EndBuild();
    StepFrames(1);
  }
  static int ActiveGems() {
    int active = 0;
    for (const Ref<GameObject>& gem : PoolController::Instance().GetAllPooledObjects(
             static_cast<int32_t>(PoolController::PooledObjectType::Gem))) {
      // An empty reference counts as no gem instead of being dereferenced.
      active += gem && gem->activeSelf();
    }
    return active;
  }
};

TEST_F(DirtBlock, AttemptsNeededFollowTheLevelDifference) {
  struct Case {
    int32_t interactionsForDestroy, blockLevel, grinderLevel;
    int expectedAttempts;
  };
  // N is interactionsForDestroy. In the first two rows 15 is 3 + 6 x 2, with the block at level 2,
  // and a grinder at level 0 needs no more attempts than one at level 1. At equal levels 4 x 3
  // gives 12. One level above, N alone is enough, and from two levels above the first attempt
  // destroys.
  const Case cases[] = {
      {3, 2, 0, 15},  // below: N + 6t, however far below
      {3, 2, 1, 15},
      {3, 2, 2, 12},  // equal: 4N
      {3, 2, 3, 3},   // one above: N
      {3, 2, 4, 1},   // two above: the first attempt destroys
      {3, 2, 9, 1},
      {1, 0, 0, 4},
      {5, 0, 1, 5},
  };
  for (const Case& c : cases) {
    ::DirtBlock& block = MakeDirtBlock(engine(), "Block",
                                       {.level = c.blockLevel, .interactionsForDestroy = c.interactionsForDestroy});
    EXPECT_EQ(AttemptsUntilDestroyed(block, c.grinderLevel), c.expectedAttempts)
        << "N " << c.interactionsForDestroy << ", block " << c.blockLevel << ", grinder " << c.grinderLevel;
    EXPECT_EQ(block.CurrentInteractionCount(), 0) << "the count restarts after destruction";
    EXPECT_TRUE(block.IsDestructed());
  }
}

TEST_F(DirtBlock, BlockThatIsNotDestructibleCountsNothing) {
  ::DirtBlock& block = MakeDirtBlock(engine(), "Block", {.interactionsForDestroy = 1, .destructible = false});
  // A level 5 grinder would destroy this level 0 block on its first attempt, so it is the
  // destructible flag alone that holds the count at zero.
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(block.TryInteract(5));
  EXPECT_EQ(block.CurrentInteractionCount(), 0);
  EXPECT_FALSE(block.IsDestructed());
}

TEST_F(DirtBlock, HalfGroundBlockKeepsItsCountUntilResetOrDestroyed) {
  ::DirtBlock& block = MakeDirtBlock(engine(), "Block", {.level = 1, .interactionsForDestroy = 3});
  // With no interval between attempts, a few frames are enough to build up a partial count. The
  // exact number depends on timing, so the test checks a range: some attempts made, but fewer than
  // the 12 that destroy.
  block.interactionInterval = 0.0f;
  block.StartInteractionCoroutine(0.02f, 1);  // 12 needed at equal levels
  StepFrames(4);
  block.StopInteractionCoroutine();
  const int32_t count = block.CurrentInteractionCount();
  EXPECT_GE(count, 3);
  EXPECT_LT(count, 12);
  StepFrames(3);
  EXPECT_EQ(block.CurrentInteractionCount(), count) << "stopping keeps the count for the next grinder";
  // A direct attempt, made without the coroutine, continues from the kept count.
  block.TryInteract(1);
  EXPECT_EQ(block.CurrentInteractionCount(), count + 1);

  block.ResetState();
  EXPECT_EQ(block.CurrentInteractionCount(), 0);
}

TEST_F(DirtBlock, DestroyingAttemptReportsProgressAndTheBlockColour) {
  struct Case {
    int32_t interactionsForDestroy, blockLevel, grinderLevel;
    float expectedProgress;
  };
  const float inf = std::numeric_limits<float>::infinity();
  // The reported progress is the number of attempts made divided by one less than the number
  // required. Twelve attempts give 12 / (12 - 1) and three give 3 / (3 - 1). A single required
  // attempt divides by zero and gives positive infinity. When the grinder is two or more levels
  // above, the required number is zero or negative, so the one attempt made yields a negative
  // value. Listeners therefore cannot expect a range of 0 to 1.
  const Case cases[] = {
      {3, 2, 2, 12.0f / 11.0f},
      {3, 2, 3, 3.0f / 2.0f},
      {1, 0, 1, inf},    // a single required attempt
      {3, 2, 4, -1.0f},  // none required: 1 / (0 - 1)
      {3, 2, 5, -0.25f}, // 1 / (-3 - 1)
  };
  for (const Case& c : cases) {
    const Color colour(0.1f, 0.5f, 0.9f, 1.0f);
    ::DirtBlock& block = MakeDirtBlock(
        engine(), "Block",
        {.level = c.blockLevel, .interactionsForDestroy = c.interactionsForDestroy, .colour = colour});
    std::vector<float> progress;
    std::vector<Color> colours;
    block.OnInteractionTick.Subscribe([&](float p, Color col) {
      progress.push_back(p);
      colours.push_back(col);
    });
    AttemptsUntilDestroyed(block, c.grinderLevel);
    ASSERT_EQ(progress.size(), 1u) << "only the destroying attempt reports";
    // isinf accepts both infinities, so the sign is checked separately.
    if (std::isinf(c.expectedProgress)) {
      EXPECT_TRUE(std::isinf(progress[0]) && progress[0] > 0);
    } else {
      EXPECT_FLOAT_EQ(progress[0], c.expectedProgress);
    }
    EXPECT_EQ(colours[0], colour);
  }
}

TEST_F(DirtBlock, DestructionRunsItsNotificationsInOrderAndLeavesDebrisBehind) {
  BreakableBlockController& debrisPool = MakeDebrisPool(2);
  const Color colour(0.2f, 0.7f, 0.3f, 1.0f);
  ::DirtBlock& block =
      MakeDirtBlock(engine(), "Block", {.position = {3, -1, 4}, .interactionsForDestroy = 1, .colour = colour});
  std::vector<std::string> journal;
  block.OnInteractionTick.Subscribe([&](float, Color) { journal.push_back("tick"); });
  block.Desctructed += DesctructedHandler::HandlerType([&](::InteractableItemBase* item) {
    journal.push_back(item == &block ? "destructed" : "destructed-other");
  });
  block.OnItemDisabled.Subscribe([&] {
    // Records whether the block is still active at the moment of the call, so the journal also
    // shows that deactivation comes before the disable notification.
    journal.push_back(block.gameObject().activeSelf() ? "disabled-while-active" : "disabled");
  });
  block.OnSuccessfulInteractionTick.Subscribe([&] { journal.push_back("successful"); });

  // The first attempt runs inside this call. The journal is compared without stepping a frame, so
  // a first attempt delayed to a later frame would fail the test.
  block.StartInteractionCoroutine(0.25f, 1);  // one level above: the first attempt destroys
  EXPECT_EQ(journal, (std::vector<std::string>{"tick", "destructed", "disabled", "successful"}));
  EXPECT_FALSE(block.gameObject().activeSelf());
  EXPECT_FALSE(block.HasRunningInteraction());

  // The first hand-out takes the first copy in the pool. It must appear where the block stood and
  // take over the block's colour.
  BreakableBlock* debris = debrisPool.BreakableBlockPool()[0].get();
  ASSERT_NE(debris, nullptr);
  EXPECT_TRUE(debris->gameObject().activeSelf());
  EXPECT_EQ(debris->transform().position(), Vector3(3, -1, 4));
  ASSERT_EQ(debris->PieceMaterials().size(), 1u);
  EXPECT_EQ(debris->PieceMaterials()[0]->color(), colour);
}

TEST_F(DirtBlock, WithoutFreeDebrisTheBlockStillLeavesPlay) {
  BreakableBlockController& debrisPool = MakeDebrisPool(1);
  std::vector<::DirtBlock*> blocks;
  int disabled = 0;
  for (int i = 0; i < 2; ++i) {
    blocks.push_back(&MakeDirtBlock(engine(), "Block" + std::to_string(i), {.interactionsForDestroy = 1}));
    blocks.back()->OnItemDisabled.Subscribe([&] { ++disabled; });
  }
  // Both blocks are destroyed without a frame in between, so the only debris copy is still in play
  // when the second block asks for one. That block goes without debris but must still be disabled
  // and notify its subscribers.
  for (::DirtBlock* block : blocks) block->StartInteractionCoroutine(0.25f, 5);
  EXPECT_EQ(disabled, 2);
  for (::DirtBlock* block : blocks) EXPECT_FALSE(block->gameObject().activeSelf());
  EXPECT_TRUE(debrisPool.BreakableBlockPool()[0]->gameObject().activeSelf());
}

TEST_F(DirtBlock, DestroyedBlockDropsAGemWhenTheChanceAndThePoolAllow) {
  struct Case {
    const char* name;
    float itemDropChance;
    int poolSize;
    int expectedGems;
  };
  const Case cases[] = {
      {"certain drop", 1.0f, 3, 1},
      {"no chance", 0.0f, 3, 0},
      {"exhausted pool", 1.0f, 1, 0},  // a pool of one never hands out
  };
  for (const Case& c : cases) {
    test().Restart();
    MakeGemPool(c.poolSize);
    ::DirtBlock& block = MakeDirtBlock(engine(), "Block",
                                       {.position = {2, 0, 5}, .interactionsForDestroy = 1, .itemDropChance = c.itemDropChance});
    // The grinder is five levels above, so this single attempt destroys the block and settles the
    // drop.
    EXPECT_TRUE(block.TryInteract(5)) << c.name;
    EXPECT_EQ(ActiveGems(), c.expectedGems) << c.name;
    if (c.expectedGems == 0) continue;
    for (const Ref<GameObject>& gem : PoolController::Instance().GetAllPooledObjects(0)) {
      // The gem appears half a unit above the block's position: y goes from 0 to 0.5.
      if (gem->activeSelf()) EXPECT_EQ(gem->transform().position(), Vector3(2, 0.5f, 5)) << c.name;
    }
  }
}

TEST_F(DirtBlock, DeveloperDropPutsOneGemAtTheBlock) {
  MakeGemPool(3);
  ::DirtBlock& block = MakeDirtBlock(engine(), "Block", {.position = {1, 2, 3}});
  // The spec leaves the drop chance at 0, so the gem shows that this call ignores the chance. The
  // block itself must stay intact.
  block.GeneratePickupItem();
  ASSERT_EQ(ActiveGems(), 1);
  EXPECT_FALSE(block.IsDestructed());
}

TEST_F(DirtBlock, BonusLevelBlockPaysGoldAndShowsAPopupBesidesItsGem) {
  struct Case {
    bool bonus;
    int32_t expectedGold;
    int32_t expectedPopups;
  };
  for (const Case& c : {Case{true, ::DirtBlock::BONUS_LEVEL_GOLD_REWARD, 1}, Case{false, 0, 0}}) {
    test().Restart();
    MakeGemPool(3);
    // Popups come from the general pool's cash-popup pool; its hand-out index counts requests.
    PoolController& pools = PoolController::Instance();
    const auto cashPopups = static_cast<size_t>(PoolController::PooledObjectType::CashPopup);
    // MakeGemPool configures gems only, so the slot for cash popups is added by hand. The list of
    // pools and the hand-out positions are indexed by the same pool type and have to grow
    // together.
    pools.pooledObjectsList.resize(cashPopups + 1);
    pools.positions.resize(cashPopups + 1, 0);
    for (int i = 0; i < 3; ++i) {
      GameObject& popup = engine().CreateObject("Popup" + std::to_string(i));
      popup.SetActive(false);
      pools.pooledObjectsList[cashPopups].emplace_back(&popup);
    }
    // The currency and stats objects have to exist before the block is destroyed, because the gold
    // is paid during that attempt.
    engine().CreateObject("Currency").AddComponent<CurrencyController>();
    GameStatsController& stats = engine().CreateObject("Stats").AddComponent<GameStatsController>();
    ::DirtBlock& block = MakeDirtBlock(engine(), "Block", {.interactionsForDestroy = 1, .itemDropChance = 1.0f});
    block._isBonusLevel = c.bonus;
    const int32_t before = stats.GoldCount();  // the save survives the restarts between cases
    block.TryInteract(5);
    EXPECT_EQ(stats.GoldCount() - before, c.expectedGold) << "bonus " << c.bonus;
    EXPECT_EQ(pools.positions[cashPopups], c.expectedPopups) << "bonus " << c.bonus;
    // The bonus is paid on top of the normal drop: with a chance of 1 the gem appears in both
    // cases.
    EXPECT_EQ(ActiveGems(), 1) << "bonus " << c.bonus;
  }
}

TEST_F(DirtBlock, ColourShowsOneVariantAndSwitchesEmissionByTheEmissionColour) {
  // Built by hand because MakeDirtBlock makes a single renderer, while this test needs two
  // variants and a preview gem.
  engine().BeginBuild();
  GameObject& go = engine().CreateObject("Block");
  GameObject& primary = engine().CreateObject("Primary", &go.transform());
  GameObject& secondary = engine().CreateObject("Secondary", &go.transform());
  GameObject& preview = engine().CreateObject("Preview", &go.transform());
  auto& primaryRenderer = primary.AddComponent<MeshRenderer>(PrimitiveType::Cube, Material::Create());
  auto& secondaryRenderer = secondary.AddComponent<MeshRenderer>(PrimitiveType::Cube);
  // The secondary model's block material sits in its second slot.
  secondaryRenderer.SetSharedMaterials({Material::Create(), Material::Create()});
  preview.AddComponent<MeshRenderer>(PrimitiveType::Gem);
  auto& block = go.AddComponent<::DirtBlock>();
  // An entry holds the renderer, the slot of its block material, and whether it belongs to the
  // primary variant. The references are set before EndBuild, and the materials are read after it.
  block.blockRenderers = {{&primaryRenderer, 0, true}, {&secondaryRenderer, 1, false}};
  block.dropPreviewGO = &preview.transform();
  engine().EndBuild();

  const auto& materials = block.BlockMaterials();
  ASSERT_EQ(materials.size(), 2u);
  ASSERT_NE(materials[0], nullptr);
  ASSERT_NE(materials[1], nullptr);
  ASSERT_NE(block.PreviewItemMaterial(), nullptr);
  // Shows that the slot index was respected: the block works on the material in slot 1 of the
  // secondary model, not on the one in slot 0.
  EXPECT_EQ(materials[1], secondaryRenderer.materials()[1]);

  struct Case {
    Color emission;
    bool usePrimary;
    bool emissionOn;
  };
  const Color value = Color::HSVToRGB(0.3f, 0.5f, 0.8f);
  // The third case differs from clear by only 0.00001 in alpha and must still count as no
  // emission, so the comparison needs a tolerance. A blue of 0.5 is clearly different and switches
  // the emission on.
  for (const Case& c : {Case{Color::clear, true, false}, Case{Color(0, 0, 0.5f, 1), false, true},
                        Case{Color(0, 0, 0, 0.00001f), true, false}}) {
    block.SetBlockColour(value, c.emission, c.usePrimary);
    EXPECT_EQ(primary.activeSelf(), c.usePrimary);
    EXPECT_EQ(secondary.activeSelf(), !c.usePrimary);
    // Both materials are recoloured, including the one on the hidden variant, so a later switch
    // does not show an old colour.
    for (const auto& material : materials) {
      EXPECT_EQ(material->color(), value);
      EXPECT_EQ(material->IsKeywordEnabled(Material::kEmissionKeyword), c.emissionOn);
      if (c.emissionOn) EXPECT_EQ(material->emissionColor(), c.emission);
    }
  }
  // The preview gem is the same hue, 0.45 darker.
  float h = 0, s = 0, v = 0;
  Color::RGBToHSV(block.PreviewItemMaterial()->color(), h, s, v);
  EXPECT_NEAR(h, 0.3f, 1e-4f);
  EXPECT_NEAR(s, 0.5f, 1e-4f);
  // The brightness drops from 0.8 to 0.35, while hue and saturation stay as they were.
  EXPECT_NEAR(v, 0.35f, 1e-4f);
}

TEST_F(DirtBlock, DestructabilitySwitchesTheObstacleOffButNeverBackOn) {
  ::DirtBlock& block = MakeDirtBlock(engine(), "Block", {.destructible = false});
  auto& obstacle = block.gameObject().AddComponent<NavMeshObstacle>();
  // The block is made non-destructible so that the first switch happens after the obstacle is
  // attached. Otherwise MakeDirtBlock would already have switched it, before there was an obstacle
  // to turn off or a subscriber to notify.
  block._obstacleCollider = &obstacle;
  std::vector<bool> toggles;
  block.OnDestructabilityToggled.Subscribe([&](bool value) { toggles.push_back(value); });

  block.SetDestructability(true);
  EXPECT_TRUE(block.IsDestructible());
  EXPECT_FALSE(obstacle.enabled());
  block.SetDestructability(false);
  EXPECT_FALSE(block.IsDestructible());
  // Making the block dormant again leaves the obstacle off, yet subscribers still hear about the
  // change.
  EXPECT_FALSE(obstacle.enabled());
  EXPECT_EQ(toggles, (std::vector<bool>{true, false}));
}

TEST_F(DirtBlock, ResetStateKeepsLevelAndDestructedSubscribersOnly) {
  ::DirtBlock& block = MakeDirtBlock(engine(), "Block", {.level = 4, .interactionsForDestroy = 5});
  // The rotation and the attempt below give ResetState something to clear. One attempt by a level
  // 0 grinder is far from destroying a level 4 block, so it leaves a partial count.
  block.SetBlockRotation({0, 90, 0});
  block.TryInteract(0);
  int disabled = 0, destructed = 0, resets = 0;
  std::vector<bool> toggles;
  block.OnItemDisabled.Subscribe([&] { ++disabled; });
  block.Desctructed += DesctructedHandler::HandlerType([&](::InteractableItemBase*) { ++destructed; });
  block.OnItemStateReset.Subscribe([&] { ++resets; });
  block.OnDestructabilityToggled.Subscribe([&](bool value) { toggles.push_back(value); });

  block.ResetState();
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(block.CurrentInteractionCount(), 0);
  EXPECT_EQ(block.transform().localRotation(), Quaternion::identity);
  EXPECT_FALSE(block.IsDestructible());
  EXPECT_TRUE(toggles.empty()) << "becoming dormant again is silent";
  EXPECT_EQ(block.InteractionTargetLevel(), 4);

  // The reset left the block dormant, so it has to be made destructible again before an attempt
  // can count. Level 9 against the kept level 4 then destroys it at once.
  block.SetDestructability(true);
  EXPECT_EQ(AttemptsUntilDestroyed(block, 9), 1);
  // Disables the block explicitly, so a disable subscriber that had survived the reset would be
  // counted here.
  block.TryDisableSelf();
  EXPECT_EQ(disabled, 0) << "reset dropped the disable subscribers";
  EXPECT_EQ(destructed, 1) << "reset kept the Desctructed subscribers";
}

TEST_F(DirtBlock, BlockHandleBindsTheDirtBlockAndSetsItsLevel) {
  ::DirtBlock& dirt = MakeDirtBlock(engine(), "Block", {.level = 0});
  Block* handle = dirt.GetComponent<Block>();
  // MakeDirtBlock has already bound the handle at level 0. Setting a level again must keep the
  // same block and replace only its level.
  handle->SetLevelCube(6);
  EXPECT_EQ(handle->GetDirtBlock(), &dirt);
  EXPECT_EQ(handle->GetItemBase(), &dirt);
  EXPECT_EQ(dirt.InteractionTargetLevel(), 6);
}

TEST_F(DirtBlock, NavigationSurfaceFollowsTheToggle) {
  ::DirtBlock& block = MakeDirtBlock(engine(), "Block");
  GameObject& surface = engine().CreateObject("Surface", &block.transform());
  // MakeDirtBlock creates no surface, so the test attaches one. It is a child object, so it can be
  // toggled without switching the block itself off.
  block.navmeshSurfaceGO = &surface;
  block.ToggleNavmeshSurface(false);
  EXPECT_FALSE(surface.activeSelf());
  block.ToggleNavmeshSurface(true);
  EXPECT_TRUE(surface.activeSelf());
}

}  // namespace
