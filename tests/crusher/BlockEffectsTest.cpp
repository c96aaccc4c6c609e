/*
 * Checks the crack and smoke effects that react to a dirt block being hit, destroyed and reused.
 * The crack tests read the threshold, tiling and offset from the overlay's material while time is
 * stepped; the smoke tests build a small pool and look at which of its effects are active. Both
 * reuse blocks without creating new ones, so subscriptions, running transitions and cooldowns left
 * from an earlier life would show.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Prefab.h"
#include "engine/math/Vector4.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/crusher/BlockCrackController.h"
#include "game/crusher/BlockSmokeController.h"
#include "game/crusher/SmokeVFXController.h"
#include "game/framework/pooling/PoolController.h"
#include "tests/crusher/CrusherTestSupport.h"
#include "tests/support/EngineTest.h"

namespace {

using crusher_test::DirtBlockSpec;
using crusher_test::MakeDirtBlock;

// Destroys the block at once, as its routine would, then puts it back in play, fresh and
// destructible, the way the quarry reuses a pooled block.
void DestroyAndReuse(::DirtBlock& block) {
  // A failed ASSERT returns from this helper only; the calling test carries on.
  ASSERT_TRUE(block.TryInteract(100));
  block.TryDisableSelf();
  ASSERT_FALSE(block.gameObject().activeSelf());
  // The block is activated first, which runs the enable calls of its components, and only then
  // reset and made destructible for the next hit.
  block.gameObject().SetActive(true);
  block.ResetState();
  block.SetDestructability(true);
}

// The fixture shares its name with the class under test, so the game's class has to be written
// with a leading :: inside this namespace.
class BlockCrackController : public EngineTest {
 protected:
  ::BlockCrackController& MakeCracks(::DirtBlock& block, float deviation) {
    auto config = std::make_shared<CracksConfig>();
    // The empty and full values bound the threshold: progress is clamped between 0.2 and 0.8 in
    // the tests below.
    config->emptyValue = 0.2f;
    config->fullValue = 0.8f;
    config->fillDeviationAmplitute = deviation;
    config->spreadDuration = 0.25f;
    GameObject& overlay = engine().CreateObject("Cracks", &block.transform());
    auto& renderer = overlay.AddComponent<MeshRenderer>(PrimitiveType::Cube, Material::Create("Cracks"));
    // The build bracket holds back the create and enable calls until the fields below are set.
    // Without it they would run inside AddComponent, before the config, renderer and block are
    // known.
    engine().BeginBuild();
    auto& cracks = block.gameObject().AddComponent<::BlockCrackController>();
    cracks.cracksConfig = config;
    cracks.crackRenderer = &renderer;
    cracks._block = &block;
    // Both ends of each range are equal, so the random draw has one possible result and tests can
    // expect exact values.
    cracks.tilingRangeData = {2.0f, 2.0f};
    cracks.offsetRangeData = {0.25f, 0.25f};
    engine().EndBuild();
    return cracks;
  }
  static float Threshold(const ::BlockCrackController& cracks) {
    return cracks.CrackMaterial()->GetFloat(::BlockCrackController::CRACK_THRESHOLD_PROPERTY_NAME);
  }
};

TEST_F(BlockCrackController, EnablingPlacesTheCrackTexture) {
  ::DirtBlock& block = MakeDirtBlock(engine(), "Block");
  ::BlockCrackController& cracks = MakeCracks(block, 0.0f);
  ASSERT_NE(cracks.CrackMaterial(), nullptr);
  EXPECT_EQ(cracks.CrackMaterial()->GetVector("_Tiling"), Vector4(2, 2, 0, 0));
  EXPECT_EQ(cracks.CrackMaterial()->GetVector("_Offset"), Vector4(0.25f, 0.25f, 0, 0));
}

TEST_F(BlockCrackController, ReusedBlockKeepsOneSubscriptionAndNewTexturePlacement) {
  ::DirtBlock& block = MakeDirtBlock(engine(), "Block");
  ::BlockCrackController& cracks = MakeCracks(block, 0.0f);
  // Widened so that draws can differ from one enabling to the next.
  cracks.tilingRangeData = {1.0f, 3.0f};
  std::vector<Vector4> tilings;
  for (int reuse = 0; reuse < 4; ++reuse) {
    DestroyAndReuse(block);
    tilings.push_back(cracks.CrackMaterial()->GetVector("_Tiling"));
  }
  // Four reuses must not pile up handlers; a second one would make each hit count twice for the
  // cracks.
  EXPECT_EQ(block.OnInteractionTick.size(), 1u);
  EXPECT_EQ(block.OnItemStateReset.size(), 1u);
  EXPECT_NE(tilings.front(), tilings.back()) << "each enabling draws the placement anew";
}

TEST_F(BlockCrackController, SpreadTweensTheThresholdToTheClampedProgress) {
  struct Case {
    float progress;
    float expected;
  };
  // Progress above the full value, infinity included, ends at 0.8, and a negative one at 0.2.
  const Case cases[] = {
      {0.5f, 0.5f},
      {2.0f, 0.8f},
      {-1.0f, 0.2f},
      {std::numeric_limits<float>::infinity(), 0.8f},
  };
  for (const Case& c : cases) {
    test().Restart();
    ::DirtBlock& block = MakeDirtBlock(engine(), "Block");
    ::BlockCrackController& cracks = MakeCracks(block, 0.0f);
    cracks.TriggerCracksSpread(c.progress, Color::white);
    // Three frames are 0.06 s of the 0.25 s spread, so the threshold must still be on its way. The
    // 0.3 s below take it past the end.
    StepFrames(3);
    const float midway = Threshold(cracks);
    EXPECT_NE(midway, c.expected) << "a transition, not a jump";
    StepSeconds(0.3f);
    EXPECT_NEAR(Threshold(cracks), c.expected, 1e-5f) << "progress " << c.progress;
  }
}

TEST_F(BlockCrackController, DeviationStaysWithinItsAmplitude) {
  ::DirtBlock& block = MakeDirtBlock(engine(), "Block");
  ::BlockCrackController& cracks = MakeCracks(block, 0.1f);
  // Repeated because the deviation is drawn at random. The allowed band of 0.4 to 0.6 lies inside
  // the clamp limits, so clamping cannot hide too large a deviation.
  for (int i = 0; i < 10; ++i) {
    cracks.TriggerCracksSpread(0.5f, Color::white);
    StepSeconds(0.3f);
    EXPECT_NEAR(Threshold(cracks), 0.5f, 0.1f + 1e-5f);
  }
}

TEST_F(BlockCrackController, DestructionCracksTheBlockAndReuseClearsIt) {
  ::DirtBlock& block = MakeDirtBlock(engine(), "Block", {.level = 0, .interactionsForDestroy = 1});
  ::BlockCrackController& cracks = MakeCracks(block, 0.0f);
  ASSERT_TRUE(block.TryInteract(1));  // a single required attempt: progress reads infinity
  // Only 0.04 s of the 0.25 s spread have passed, so the reset below meets a transition that is
  // still running.
  StepFrames(2);
  EXPECT_GT(Threshold(cracks), 0.2f);
  block.gameObject().SetActive(true);
  block.ResetState();  // while the spread is still under way
  EXPECT_FLOAT_EQ(Threshold(cracks), 0.2f);
  // Longer than a whole spread: a transition that survived the reset would have reached 0.8 by
  // now.
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(Threshold(cracks), 0.2f) << "the stopped spread does not come back";

  block.SetDestructability(true);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(block.TryInteract(0));
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(Threshold(cracks), 0.2f) << "attempts before the last one leave the cracks alone";
  EXPECT_TRUE(block.TryInteract(0));  // progress 4 / 3
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(Threshold(cracks), 0.8f);
}

// A smoke effect: a particle system with one burst, and its controller.
Prefab SmokePrefab() {
  return Prefab("Smoke", [](GameObject& root) {
    auto& ps = root.AddComponent<ParticleSystem>();
    // The smoke test reads and checks the first burst, so the system needs one.
    ps.emission.bursts.push_back(ParticleBurst{});
    root.AddComponent<SmokeVFXController>();
  });
}

// Named like the class under test, as with the crack fixture, hence the leading :: below.
class BlockSmokeController : public EngineTest {
 protected:
  // The general pool with `smokeCount` smoke effects (and no gems).
  void MakePools(int smokeCount) {
    // Bracketed so that the pool's item list is filled in before its create call runs.
    engine().BeginBuild();
    GameObject& host = engine().CreateObject("Pools");
    auto& pools = host.AddComponent<PoolController>();
    PoolController::PoolItem gems;
    gems.pooledObject = Prefab("Gem", [](GameObject&) {});
    gems.parent = &host.transform();
    PoolController::PoolItem smoke;
    smoke.pooledObject = SmokePrefab();
    smoke.pooledAmount = smokeCount;
    smoke.parent = &host.transform();
    pools.itemsToPool = {gems, smoke};
    engine().EndBuild();
  }
  ::BlockSmokeController& AddSmoke(::DirtBlock& block) {
    auto& smoke = block.gameObject().AddComponent<::BlockSmokeController>();
    // Must be set before the frame is stepped, because the controller subscribes to this block
    // during that frame.
    smoke._block = &block;
    StepFrames(1);  // subscribes on its first frame
    return smoke;
  }
  static std::vector<SmokeVFXController*> ActiveSmoke() {
    std::vector<SmokeVFXController*> active;
    for (const Ref<GameObject>& go : PoolController::Instance().GetAllPooledObjects(
             static_cast<int32_t>(PoolController::PooledObjectType::CrushSmokeVFX))) {
      // An entry may refer to an object that is gone, so the reference is tested before it is
      // used. An active object counts as smoke in use.
      if (go && go->activeSelf()) active.push_back(go->GetComponent<SmokeVFXController>());
    }
    return active;
  }
};

TEST_F(BlockSmokeController, DestroyedBlockPuffsSmokeInItsColourAtItsPlace) {
  MakePools(3);
  const Color colour(0.3f, 0.2f, 0.1f, 1.0f);
  ::DirtBlock& block = MakeDirtBlock(engine(), "Block", {.position = {4, -2, 6}, .colour = colour});
  AddSmoke(block);
  // No frame is stepped before the checks: the puff is taken from the pool, placed, coloured and
  // started within this call.
  ASSERT_TRUE(block.TryInteract(100));
  std::vector<SmokeVFXController*> active = ActiveSmoke();
  ASSERT_EQ(active.size(), 1u);
  SmokeVFXController& smoke = *active[0];
  EXPECT_EQ(smoke.transform().position(), Vector3(4, -2, 6));
  ParticleSystem& ps = *smoke.Particles();
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_FLOAT_EQ(ps.emission.bursts.front().probability, 0.7f);
  EXPECT_TRUE(ps.colorOverLifetime.enabled);
  const Gradient& gradient = ps.colorOverLifetime.color;
  ASSERT_EQ(gradient.colorKeys().size(), 2u);
  EXPECT_EQ(gradient.colorKeys()[0].color, colour);
  EXPECT_EQ(gradient.colorKeys()[1].color, colour);
  // Both colour keys carry the block's colour, so only opacity changes over a particle's life: 0.3
  // at birth, 0.4 at two fifths, and 0 at the end.
  EXPECT_FLOAT_EQ(gradient.Evaluate(0.0f).a, 0.3f);
  EXPECT_FLOAT_EQ(gradient.Evaluate(0.4f).a, 0.4f);
  EXPECT_FLOAT_EQ(gradient.Evaluate(1.0f).a, 0.0f);

  // Still active after 0.9 s and returned by 1.1 s, which brackets the delay.
  StepSeconds(0.9f);
  EXPECT_TRUE(smoke.gameObject().activeSelf());
  StepSeconds(0.2f);
  EXPECT_FALSE(smoke.gameObject().activeSelf()) << "back to the pool after smokeDisableDelay";
}

TEST_F(BlockSmokeController, PuffWithinTheCooldownIsSuppressed) {
  MakePools(5);
  ::DirtBlock& block = MakeDirtBlock(engine(), "Block");
  ::BlockSmokeController& smoke = AddSmoke(block);
  DestroyAndReuse(block);
  // The second destruction comes 0.5 s after the first puff and gives no smoke. The third, at 0.8
  // s, does, although only 0.3 s have passed since the suppressed one: the cooldown counts from
  // the last real puff.
  StepSeconds(0.5f);
  DestroyAndReuse(block);
  EXPECT_EQ(ActiveSmoke().size(), 1u);
  StepSeconds(0.3f);
  const float before = smoke.lastInteractionTime;
  DestroyAndReuse(block);
  EXPECT_GT(smoke.lastInteractionTime, before);
  // The first effect has not yet reached its disable delay at 0.8 s, so both are active together.
  EXPECT_EQ(ActiveSmoke().size(), 2u);
}

TEST_F(BlockSmokeController, WithoutFreeSmokeTheBlockIsDestroyedWithoutAPuff) {
  MakePools(1);  // a pool of one never hands out
  ::DirtBlock& block = MakeDirtBlock(engine(), "Block");
  ::BlockSmokeController& smoke = AddSmoke(block);
  // The helper's own assertions show that the block can still be destroyed and reused when the
  // pool hands out nothing.
  DestroyAndReuse(block);
  EXPECT_TRUE(ActiveSmoke().empty());
  EXPECT_FLOAT_EQ(smoke.lastInteractionTime, -1.0f) << "a skipped puff starts no cooldown";
}

}  // namespace
