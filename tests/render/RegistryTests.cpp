/*
 * Tests how cameras, lights, renderers and particle systems enter and leave the RenderRegistry as
 * components are added, enabled, deactivated and destroyed, and how renderers are grouped into
 * batches. Nothing is registered by hand: the tests change scene objects and then look at the
 * registry's lists. Enabling and activation show up without stepping a frame, while the
 * destruction check steps one first. Renderers are compared in any order, but cameras and lights
 * in the order they joined.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"
#include "tests/support/EngineTest.h"

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;
using ::testing::UnorderedElementsAreArray;

class RenderRegistration : public EngineTest {
 protected:
  // The registry belongs to the engine and is looked up on each call, so the fixture keeps no
  // pointer to it.
  RenderRegistry& registry() { return engine().System<RenderRegistry>(); }
  MeshRenderer& Make(PrimitiveType type, std::shared_ptr<Material> material,
                     Transform* parent = nullptr) {
    return engine().CreateObject("R", parent).AddComponent<MeshRenderer>(type, std::move(material));
  }
};

TEST_F(RenderRegistration, ListsExactlyTheLiveRenderers) {
  auto material = Material::Create();
  GameObject& group = engine().CreateObject("Group");
  std::vector<MeshRenderer*> all;
  for (int i = 0; i < 5; ++i)
    all.push_back(&Make(PrimitiveType::Cube, material, &group.transform()));
  EXPECT_THAT(registry().renderers(), UnorderedElementsAreArray(all));

  // Leaving from the middle must not disturb the others (constant-time removal moves one).
  all[1]->SetEnabled(false);
  // If the last entry fills a gap, all[4] has just moved into the place of all[1]. Removing it
  // next checks that its new place was recorded.
  all[4]->SetEnabled(false);
  EXPECT_THAT(registry().renderers(), UnorderedElementsAre(all[0], all[2], all[3]));
  all[1]->SetEnabled(true);
  // Enabling a renderer that is already enabled must not list it twice.
  all[1]->SetEnabled(true);
  EXPECT_THAT(registry().renderers(), UnorderedElementsAre(all[0], all[1], all[2], all[3]));

  // Only a difference is checked, not a step of one, since a single call takes out four renderers
  // here.
  const uint64_t before = registry().version();
  group.SetActive(false);
  EXPECT_TRUE(registry().renderers().empty());
  EXPECT_NE(registry().version(), before);
  group.SetActive(true);
  EXPECT_THAT(registry().renderers(), UnorderedElementsAre(all[0], all[1], all[2], all[3]));

  // Covers both ways out: destroying the whole object and destroying just the component on an
  // object that stays.
  Destroy(&all[2]->gameObject());
  Destroy(all[0]);
  StepFrames(1);
  EXPECT_THAT(registry().renderers(), UnorderedElementsAre(all[1], all[3]));
}

TEST_F(RenderRegistration, CamerasLightsAndParticleSystemsJoinInOrder) {
  GameObject& a = engine().CreateObject("A");
  GameObject& b = engine().CreateObject("B");
  auto& far = a.AddComponent<Camera>();
  far.SetDepth(5);
  auto& near = b.AddComponent<Camera>();
  near.SetDepth(-1);
  // The camera with the larger depth is added first, so join order and depth order differ and the
  // two lists cannot be confused.
  EXPECT_THAT(registry().cameras(), ElementsAre(&far, &near));
  EXPECT_THAT(registry().camerasByDepth(), ElementsAre(&near, &far));

  auto& lamp = a.AddComponent<Light>(LightType::Point);
  EXPECT_EQ(registry().mainLight(), nullptr) << "only a directional light lights the scene";
  auto& sun = b.AddComponent<Light>();
  EXPECT_EQ(registry().mainLight(), &sun);
  // The point light is still listed; it is only passed over when the main light is chosen.
  EXPECT_THAT(registry().lights(), ElementsAre(&lamp, &sun));
  b.transform().SetEulerAngles({90, 0, 0});
  EXPECT_NEAR(sun.direction().y, -1.0f, 1e-5f) << "pitching down points the light down";

  auto& sparks = a.AddComponent<ParticleSystem>();
  EXPECT_THAT(registry().particleSystems(), ElementsAre(&sparks));
  // One deactivation takes out the camera, the light and the particle system on this object, and
  // leaves those of b in place.
  a.SetActive(false);
  EXPECT_THAT(registry().cameras(), ElementsAre(&near));
  EXPECT_THAT(registry().lights(), ElementsAre(&sun));
  EXPECT_TRUE(registry().particleSystems().empty());
}

TEST_F(RenderRegistration, BatchesGroupSameMeshAndLookAcrossMaterialCopies) {
  auto stone = Material::Create("Standard", Color::gray);
  MeshRenderer& a = Make(PrimitiveType::Gem, stone);
  MeshRenderer& b = Make(PrimitiveType::Gem, stone);
  MeshRenderer& copied = Make(PrimitiveType::Gem, stone);
  copied.material();  // an untouched copy still looks the same
  MeshRenderer& red = Make(PrimitiveType::Gem, stone);
  // The colour change lands on this renderer's own copy. If it reached the shared stone material,
  // the other gems would turn red too and join this batch.
  red.material()->SetColor(Color::red);
  MeshRenderer& cube = Make(PrimitiveType::Cube, stone);
  MeshRenderer& blocked = Make(PrimitiveType::Gem, stone);
  MaterialPropertyBlock block;
  block.SetColor(Material::kColor, Color::blue);
  // A property block overrides values per renderer without changing the material, so this gem
  // stays in the common batch.
  blocked.SetPropertyBlock(block);
  MeshRenderer& twoSlots = Make(PrimitiveType::Cube, nullptr);
  // Each material slot is drawn separately, so this renderer belongs to two batches: slot 0 goes
  // with the stone cube and slot 1 stands alone.
  twoSlots.SetSharedMaterials({stone, Material::Create("Unlit")});
  // A renderer without a mesh and a disabled one must add nothing to the batches.
  Make(PrimitiveType::Gem, stone).SetMesh(nullptr);
  Make(PrimitiveType::Gem, stone).SetEnabled(false);

  // Starts with a leftover batch to show that CollectBatches replaces the old content instead of
  // appending to it.
  std::vector<RenderBatch> batches{RenderBatch{}};
  registry().CollectBatches(batches);
  // Returns the member list of each batch that holds the renderer, so the length of the result is
  // the number of batches it is in.
  auto find = [&](const MeshRenderer* member) {
    std::vector<std::vector<MeshRenderer*>> found;
    for (const RenderBatch& batch : batches) {
      if (std::find(batch.renderers.begin(), batch.renderers.end(), member) !=
          batch.renderers.end()) {
        found.push_back(batch.renderers);
      }
    }
    return found;
  };
  // The four are stone gems, the red gem, stone cubes, and the second slot of twoSlots.
  EXPECT_EQ(batches.size(), 4u);
  EXPECT_THAT(find(&a), ElementsAre(UnorderedElementsAre(&a, &b, &copied, &blocked)));
  EXPECT_THAT(find(&red), ElementsAre(ElementsAre(&red)));
  EXPECT_THAT(find(&cube), ElementsAre(UnorderedElementsAre(&cube, &twoSlots)));
  EXPECT_THAT(find(&twoSlots),
              ElementsAre(UnorderedElementsAre(&cube, &twoSlots), ElementsAre(&twoSlots)));
  for (const RenderBatch& batch : batches) {
    // The mesh and material of a batch have to be those of its first renderer, with materialIndex
    // choosing the slot.
    EXPECT_EQ(batch.mesh, batch.renderers.front()->mesh().get());
    EXPECT_EQ(batch.material,
              batch.renderers.front()->sharedMaterials()[batch.materialIndex].get());
  }
}
