/*
 * Checks how mesh renderers are turned into draw groups and per-instance data. A test places
 * cubes, builds a list and reads its groups, each of which covers count entries of the shared
 * instance array from first on. Elements 12 and 14 of an instance's model matrix are its x and z
 * position, which is how the tests tell cubes apart. The builder lives as long as the fixture, so
 * looks cached by one build are still there for the next.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/MeshDrawList.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "tests/support/EngineTest.h"

class PlatformDrawList : public EngineTest {
 protected:
  void SetUp() override {
    GameObject& go = engine().CreateObject("Camera");
    go.transform().SetPosition({0.0f, 0.0f, -10.0f});  // looking down +Z
    camera_ = &go.AddComponent<Camera>();
  }

  MeshRenderer& Cube(const Vector3& at, std::shared_ptr<Material> material,
                     PrimitiveType type = PrimitiveType::Cube) {
    GameObject& go = engine().CreateObject("Cube");
    go.transform().SetPosition(at);
    return go.AddComponent<MeshRenderer>(type, std::move(material));
  }

  MeshDrawList Build() {
    MeshDrawList list;
    // The list is new each time but the builder is not, so a second call shows whether cached data
    // follows later edits.
    builder_.Build(engine().System<RenderRegistry>(), camera_, list);
    return list;
  }

  Camera* camera_ = nullptr;
  MeshDrawListBuilder builder_;
};

TEST_F(PlatformDrawList, SameMeshAndShaderShareOneInstancedGroup) {
  Cube({0, 0, 0}, Material::Create("Standard", Color::red));
  Cube({1, 0, 0}, Material::Create("Standard", Color::green));
  MeshRenderer& blocked = Cube({2, 0, 0}, Material::Create("Standard", Color::blue));
  MaterialPropertyBlock block;
  block.SetColor(Material::kColor, Color::yellow);
  // Set after the block is filled. The cube's material is blue, and the block's yellow is what has
  // to reach the instance.
  blocked.SetPropertyBlock(block);
  Cube({3, 0, 0}, Material::Create("Crack", Color::white));                            // other look
  Cube({4, 0, 0}, Material::Create("Standard", Color::white), PrimitiveType::Sphere);  // other mesh

  const MeshDrawList list = Build();
  // Three Standard cubes share a group though each has its own material, and the Crack cube and
  // the sphere take one each: 3 + 1 + 1 = 5 instances.
  ASSERT_EQ(list.opaque.size(), 3u);
  EXPECT_TRUE(list.transparent.empty());
  const MeshDrawGroup& standard = list.opaque[0];
  EXPECT_EQ(standard.kind, SurfaceKind::Lit);
  ASSERT_EQ(standard.count, 3u);
  // Colours travel per instance, the property block over the material.
  const Color expected[] = {Color::red, Color::green, Color::yellow};
  for (uint32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(list.instances[standard.first + i].color, expected[i]) << i;
    // The cubes stand at x = 0, 1 and 2, so this also shows that instances keep the order of
    // creation.
    EXPECT_FLOAT_EQ(list.instances[standard.first + i].model[12], static_cast<float>(i));
  }
  EXPECT_EQ(list.opaque[1].kind, SurfaceKind::Crack);
  EXPECT_EQ(list.opaque[2].mesh, Mesh::Primitive(PrimitiveType::Sphere));
  EXPECT_EQ(list.instanceCount(), 5u);
}

TEST_F(PlatformDrawList, InstancesCarryLookParameters) {
  auto crack = Material::Create("Custom/Crack");
  crack->SetFloat("_ClipThreshold", 0.6f);
  crack->SetVector("_Tiling", {2, 3, 0, 0});
  crack->SetFloat("_Offset", 0.5f);  // one float places both axes
  MeshRenderer& overridden = Cube({0, 0, 0}, crack);
  Cube({1, 0, 0}, crack);
  MaterialPropertyBlock block;
  block.SetFloat("_ClipThreshold", 0.1f);
  // Both cubes use the same material, and only this one gets the block, so their thresholds must
  // differ within one group.
  overridden.SetPropertyBlock(block);

  auto glow = Material::Create("Standard", Color::black);
  glow->SetEmissionColor(Color::green);
  MeshRenderer& glowing = Cube({2, 0, 0}, glow);  // keyword off: no emission yet
  glowing.SetReceiveShadows(false);

  auto track = Material::Create("Track");
  track->SetMainTextureOffset({0.25f, 0.75f});
  Cube({3, 0, 0}, track);

  MeshDrawList list = Build();
  ASSERT_EQ(list.opaque.size(), 3u);
  // This pointer and the references below reach into the list, so they are not to be used once it
  // is built again.
  const MeshInstance* a = &list.instances[list.opaque[0].first];
  // The clip threshold travels in params.x: 0.1 from the block and 0.6 from the material.
  EXPECT_FLOAT_EQ(a[0].params.x, 0.1f);
  EXPECT_FLOAT_EQ(a[1].params.x, 0.6f);
  // Tiling fills the first two components and the offset the last two.
  EXPECT_EQ(a[1].uvTransform, Vector4(2, 3, 0.5f, 0.5f));
  const MeshInstance& g = list.instances[list.opaque[1].first];
  EXPECT_EQ(g.emission, Color(0, 0, 0, 0)) << "emission without the keyword; no shadows received";
  const MeshInstance& t = list.instances[list.opaque[2].first];
  // Tiling was not set on this material, so it stays at 1 while the texture offset comes through.
  EXPECT_EQ(t.uvTransform, Vector4(1, 1, 0.25f, 0.75f));
  EXPECT_EQ(list.opaque[2].kind, SurfaceKind::Track);

  // Edits after the first frame are seen (the look cache follows material versions).
  glow->EnableKeyword(Material::kEmissionKeyword);
  crack->SetFloat("_ClipThreshold", 0.9f);
  list = Build();
  // The fourth component is 0 although green has alpha 1: it tells whether shadows are received,
  // which is off for this cube.
  EXPECT_EQ(list.instances[list.opaque[1].first].emission, Color(0, 1, 0, 0));
  EXPECT_FLOAT_EQ(list.instances[list.opaque[0].first + 1].params.x, 0.9f);
}

TEST_F(PlatformDrawList, TransparentInstancesSortBackToFrontAfterQueues) {
  auto glass = Material::Create("Standard", {1, 1, 1, 0.5f});
  glass->SetTransparent(true);
  auto overlay = Material::Create("Standard", {1, 1, 1, 0.5f});
  // Only the queue is set here, not the transparent flag, and that is enough to place the cube in
  // the transparent list.
  overlay->SetRenderQueue(RenderQueue::kOverlay);
  Cube({0, 0, 20}, overlay);  // farthest, but in a later queue
  Cube({0, 0, 2}, glass);
  Cube({0, 0, 9}, glass);
  Cube({0, 0, 5}, glass);
  Cube({0, 0, 0}, Material::Create("Standard"));  // opaque

  const MeshDrawList list = Build();
  ASSERT_EQ(list.opaque.size(), 1u);
  std::vector<float> order;
  for (const MeshDrawGroup& group : list.transparent) {
    for (uint32_t i = 0; i < group.count; ++i)
      order.push_back(list.instances[group.first + i].model[14]);
  }
  // Queue comes before depth. The camera is at z = -10, so the glass cubes are 19, 15 and 12 away
  // and go farthest first, while the overlay at distance 30 still comes last.
  EXPECT_EQ(order, (std::vector<float>{9, 5, 2, 20}));
  // Neighbours with the same mesh and look merge into one draw.
  EXPECT_EQ(list.transparent.size(), 1u);
}

TEST_F(PlatformDrawList, UnseenRenderersAreLeftOut) {
  Cube({0, 0, 0}, Material::Create());
  MeshRenderer& disabled = Cube({1, 0, 0}, Material::Create());
  disabled.SetEnabled(false);
  MeshRenderer& inactive = Cube({2, 0, 0}, Material::Create());
  inactive.gameObject().SetActive(false);
  MeshRenderer& flat = Cube({3, 0, 0}, Material::Create());
  // A scale of 0 on one axis leaves the cube without volume, which is enough to drop it.
  flat.transform().SetLocalScale({1, 0, 1});
  MeshRenderer& culled = Cube({4, 0, 0}, Material::Create());
  culled.gameObject().SetLayer(7);
  // Clears bit 7 alone, so the camera skips the cube on layer 7 and still sees the others.
  camera_->SetCullingMask(~(1u << 7));
  MeshRenderer& noMesh = Cube({5, 0, 0}, Material::Create());
  // The renderer stays enabled and keeps its material, but without a mesh there is nothing to
  // draw.
  noMesh.SetMesh(std::shared_ptr<const Mesh>());
  Cube({6, 0, 0}, nullptr);  // no material: drawn in the default white

  const MeshDrawList list = Build();
  // Of seven cubes the first and the last remain, known by their x positions 0 and 6.
  ASSERT_EQ(list.instanceCount(), 2u);
  EXPECT_FLOAT_EQ(list.instances[0].model[12], 0.0f);
  EXPECT_FLOAT_EQ(list.instances[1].model[12], 6.0f);
  EXPECT_EQ(list.instances[1].color, Color::white);
}

TEST_F(PlatformDrawList, MirroredAndShadowlessInstancesGetTheirOwnGroups) {
  Cube({0, 0, 0}, Material::Create());
  MeshRenderer& mirrored = Cube({1, 0, 0}, Material::Create());
  // One negative axis reverses the winding of the triangles, so this cube can't share a draw with
  // the others.
  mirrored.transform().SetLocalScale({-1, 1, 1});
  MeshRenderer& noShadow = Cube({2, 0, 0}, Material::Create());
  noShadow.SetCastShadows(false);

  const MeshDrawList list = Build();
  // Mesh and look are the same for all three, so only mirroring and shadow casting split them up.
  ASSERT_EQ(list.opaque.size(), 3u);
  EXPECT_FALSE(list.opaque[0].mirrored);
  EXPECT_TRUE(list.opaque[0].castShadows);
  EXPECT_TRUE(list.opaque[1].mirrored);
  EXPECT_FALSE(list.opaque[2].castShadows);
}

TEST_F(PlatformDrawList, LooksOfMaterialsNoLongerDrawnAreForgotten) {
  Cube({0, 0, 0}, Material::Create());
  std::vector<GameObject*> debris;
  // Each cube gets a material of its own, so the cache has to hold 10 + 1 = 11 looks although they
  // are all alike.
  for (int i = 0; i < 10; ++i) debris.push_back(&Cube({1, 0, 0}, Material::Create()).gameObject());
  // Called only to fill the cache, so the list is not kept.
  Build();
  EXPECT_EQ(builder_.cachedLooks(), 11u);
  for (GameObject* go : debris) engine().Destroy(go);
  // Destroy is deferred, and this step carries it out before the builds below.
  StepFrames(1);
  // Idle time passes with each build, not with engine steps. The loop runs 2 * kIdleFrames + 1
  // builds, well past the limit, and the look of the cube still drawn has to survive them.
  for (uint64_t frame = 0; frame <= 2 * SurfaceLookCache::kIdleFrames; ++frame) Build();
  EXPECT_EQ(builder_.cachedLooks(), 1u);
}
