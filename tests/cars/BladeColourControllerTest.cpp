/*
 * Checks that saw blades take on a hot colour and smoke while an area reports a block that is too
 * hard, and return to their first colours some time after it ends. The fixture hangs two saws, a
 * smoke system and the controller on one area object. Tests raise the area's events by hand, step
 * time and read the colours back from the renderers' materials.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/crusher/ItemInteractionArea.h"
#include "game/crusher/effects/BladeColourController.h"
#include "tests/support/EngineTest.h"

namespace {

class BladeColourController : public EngineTest {
 protected:
  static constexpr float kTransition = 0.2f;  // ten frames
  const Color kSteel{0.5f, 0.5f, 0.5f, 1.0f};
  const Color kHot{1.0f, 0.2f, 0.0f, 1.0f};

  void SetUp() override {
    shared_ = Material::Create("Standard", kSteel);
    engine().BeginBuild();
    GameObject& go = engine().CreateObject("GrindingArea");
    area_ = &go.AddComponent<ItemInteractionArea>();
    for (const char* name : {"SawA", "SawB"}) {
      GameObject& saw = engine().CreateObject(name, &go.transform());
      auto& renderer = saw.AddComponent<MeshRenderer>(PrimitiveType::Cylinder, shared_);
      // Both saws use one material in both slots, so a tint written to the shared material instead
      // of a blade's own copy would be noticed.
      renderer.SetSharedMaterials({shared_, shared_});  // two slots
      renderers_.push_back(&renderer);
    }
    smoke_ = &engine().CreateObject("Smoke", &go.transform()).AddComponent<ParticleSystem>();
    // Smoke that starts by itself would hide whether the controller started it.
    smoke_->main.playOnAwake = false;
    blades_ = &go.AddComponent<::BladeColourController>();
    for (MeshRenderer* r : renderers_) blades_->bladeRenderers.emplace_back(r);
    blades_->smokePs = smoke_;
    blades_->colourTransitionData.endValue = kHot;
    blades_->colourTransitionData.transitionDuration = kTransition;
    engine().EndBuild();
  }

  // Every blade material shows `colour`.
  void ExpectBlades(const Color& colour, const char* when) {
    // Compares red, green and blue within 0.02; alpha is not checked.
    for (MeshRenderer* r : renderers_) {
      for (const auto& material : r->materials()) {
        const Color c = material->color();
        EXPECT_NEAR(c.r, colour.r, 0.02f) << when;
        EXPECT_NEAR(c.g, colour.g, 0.02f) << when;
        EXPECT_NEAR(c.b, colour.b, 0.02f) << when;
      }
    }
  }
  void Start() { area_->OnInsufficientLevelInteractionStarted.Raise(); }
  void End() { area_->OnInsufficientLevelInteractionEnded.Raise(); }

  std::shared_ptr<Material> shared_;
  ItemInteractionArea* area_ = nullptr;
  std::vector<MeshRenderer*> renderers_;
  ParticleSystem* smoke_ = nullptr;
  ::BladeColourController* blades_ = nullptr;
};

TEST_F(BladeColourController, GathersEachBladesOwnMaterials) {
  ASSERT_EQ(blades_->BladeMaterials().size(), 2u);
  for (size_t r = 0; r < 2; ++r) {
    ASSERT_EQ(blades_->BladeMaterials()[r].size(), 2u);
    for (const auto& material : blades_->BladeMaterials()[r]) EXPECT_NE(material, shared_);
    EXPECT_EQ(blades_->InitialColours()[r], (std::vector<Color>{kSteel, kSteel}));
  }
  EXPECT_EQ(blades_->DisableTime(), ::BladeColourController::kNoRestoreScheduled);
}

TEST_F(BladeColourController, TintsAndSmokesWhileGrindingAHardBlockAndRestoresAfterTheCooldown) {
  Start();
  // Two frames more than the ten of the transition.
  StepFrames(12);
  ExpectBlades(kHot, "tinted");
  EXPECT_TRUE(smoke_->isPlaying());
  EXPECT_EQ(shared_->color(), kSteel) << "only the blades' own copies change";

  End();
  StepSeconds(0.9f);
  ExpectBlades(kHot, "within the cooldown");
  // With the 0.9 s before, 0.1 s completes the first second after End; then come 0.2 s for the
  // colour transition and 0.12 s of slack, 1.32 s in total.
  StepSeconds(0.1f + 0.08f + kTransition + 0.04f);
  ExpectBlades(kSteel, "restored");
  EXPECT_FALSE(smoke_->isPlaying());
}

TEST_F(BladeColourController, ALaterTintStaysUntilItsOwnEnd) {
  Start();
  End();
  StepSeconds(1.5f);
  ExpectBlades(kSteel, "first restore");
  // A restore time left over from the first round would undo the second tint during the two
  // seconds it is held below.
  EXPECT_EQ(blades_->DisableTime(), ::BladeColourController::kNoRestoreScheduled);

  Start();
  StepSeconds(2.0f);
  ExpectBlades(kHot, "second tint");
  End();
  StepSeconds(1.5f);
  ExpectBlades(kSteel, "second restore");
}

TEST_F(BladeColourController, ReEnablingKeepsTheOriginalColoursToRestore) {
  Start();
  StepFrames(12);
  // Switched off and on while the blades are hot. Taking the initial colours again at this point
  // would record kHot, and the restore would never reach kSteel.
  blades_->SetEnabled(false);
  blades_->SetEnabled(true);
  EXPECT_EQ(blades_->BladeMaterials().size(), 2u);
  End();
  StepSeconds(1.5f);
  ExpectBlades(kSteel, "restored after re-enabling");
}

TEST_F(BladeColourController, ADisabledControllerIgnoresTheArea) {
  blades_->SetEnabled(false);
  Start();
  StepFrames(12);
  ExpectBlades(kSteel, "disabled");
  EXPECT_FALSE(smoke_->isPlaying());
}

}  // namespace
