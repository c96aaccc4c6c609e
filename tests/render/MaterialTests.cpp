/*
 * Checks how materials are shared, copied and overridden. A renderer can draw with a shared
 * material, swap it for a private instance on the first material() call, or lay a property block
 * over it that leaves the material alone. The effective values a renderer reports combine these
 * layers, with the block read first. The later tests use Material without an engine and cover its
 * properties, its version counter, and the comparison of looks together with the matching hash.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "tests/math/MathTestSupport.h"
#include "tests/support/EngineTest.h"

class RenderMaterial : public EngineTest {
 protected:
  // The material may be null, which leaves the renderer without one until it is asked for an
  // instance.
  MeshRenderer& MakeRenderer(std::shared_ptr<Material> material, const char* name = "Crystal") {
    return engine().CreateObject(name).AddComponent<MeshRenderer>(PrimitiveType::Gem, material);
  }
};

TEST_F(RenderMaterial, InstanceFromOneRendererLeavesTheSharedMaterialAndOtherRenderersAlone) {
  auto shared = Material::Create("Standard", Color::white);
  MeshRenderer& first = MakeRenderer(shared);
  MeshRenderer& second = MakeRenderer(shared);

  // This first call clones the shared material and puts the clone in the renderer's slot, so a
  // mere read through material() already separates the renderer from the others.
  std::shared_ptr<Material> instance = first.material();
  ASSERT_NE(instance, nullptr);
  EXPECT_NE(instance, shared);
  EXPECT_NE(instance->id(), shared->id());
  EXPECT_EQ(first.material(), instance) << "later calls reuse the instance";
  EXPECT_EQ(first.sharedMaterial(), instance) << "the instance took the slot";
  EXPECT_EQ(second.sharedMaterial(), shared);

  instance->SetColor(Color::red);
  instance->SetFloat("_Glossiness", 0.9f);
  EXPECT_TRUE(ColorNear(shared->color(), Color::white, 0));
  EXPECT_FALSE(shared->HasProperty("_Glossiness"));
  EXPECT_TRUE(ColorNear(second.sharedMaterial()->color(), Color::white, 0));
  EXPECT_TRUE(ColorNear(first.GetEffectiveColor(Material::kColor), Color::red, 0));

  // The copy starts as a faithful copy of what it was cloned from.
  auto tinted = Material::Create("Crack", Color::blue);
  // Keyword, texture offset and transparency are all set away from their defaults, so a clone that
  // forgot one of them would fail SameLook below.
  tinted->EnableKeyword(Material::kEmissionKeyword);
  tinted->SetMainTextureOffset({0.25f, 0.5f});
  tinted->SetTransparent(true);
  MeshRenderer& third = MakeRenderer(tinted);
  auto copy = third.material();
  EXPECT_EQ(copy->shader(), "Crack");
  EXPECT_TRUE(Material::SameLook(*copy, *tinted));
  // The name may differ although the looks are equal, because SameLook leaves it out.
  EXPECT_EQ(copy->name(), "Crack (Instance)");

  // Assigning a shared material again means the next material() clones again.
  first.SetSharedMaterial(shared);
  // Without dropping the old ownership the renderer would take the shared material for its own and
  // let edits reach every user of it.
  EXPECT_NE(first.material(), shared);
}

TEST_F(RenderMaterial, SlotsOwnershipAndDefaults) {
  auto a = Material::Create();
  auto b = Material::Create("Unlit");
  MeshRenderer& renderer = MakeRenderer(nullptr);
  EXPECT_EQ(renderer.sharedMaterial(), nullptr);
  auto made = renderer.material();
  ASSERT_NE(made, nullptr) << "a renderer without material hands out a default one";
  EXPECT_EQ(made->shader(), "Standard");

  // The null in the last slot checks that a gap is filled and not skipped.
  renderer.SetSharedMaterials({a, b, nullptr});
  auto first = renderer.material();
  EXPECT_NE(first, a);
  EXPECT_EQ(renderer.sharedMaterials()[1], b) << "material() copies the first slot only";
  // Unlike material(), this call makes every slot the renderer's own: the first instance is kept,
  // b is cloned, and the empty slot receives a new material.
  const auto& all = renderer.materials();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0], first);
  EXPECT_NE(all[1], b);
  EXPECT_EQ(all[1]->shader(), "Unlit");
  ASSERT_NE(all[2], nullptr);

  // A material installed with SetMaterial is already this renderer's own.
  auto own = Material::Create("Track");
  renderer.SetMaterial(own);
  EXPECT_EQ(renderer.material(), own);
}

TEST_F(RenderMaterial, PropertyBlockOverridesPerRendererAndIsCopied) {
  auto shared = Material::Create("Standard", Color::white);
  // Set on the material only, so it can show that names missing from the block are looked up
  // there.
  shared->SetFloat("_Cutoff", 0.5f);
  MeshRenderer& tinted = MakeRenderer(shared);
  MeshRenderer& plain = MakeRenderer(shared);

  MaterialPropertyBlock block;
  block.SetColor(Material::kColor, Color::green);
  block.SetVector("_Wind", {1, 2, 3, 4});
  // The version has to change with the block, since the material itself does not and so cannot
  // announce the new look.
  const uint64_t before = tinted.version();
  tinted.SetPropertyBlock(block);
  EXPECT_NE(tinted.version(), before);
  block.SetColor(Material::kColor, Color::black);  // the renderer keeps its own copy

  EXPECT_TRUE(ColorNear(tinted.GetEffectiveColor(Material::kColor), Color::green, 0));
  EXPECT_TRUE(tinted.GetEffectiveVector("_Wind") == Vector4(1, 2, 3, 4));
  EXPECT_FLOAT_EQ(tinted.GetEffectiveFloat("_Cutoff"), 0.5f) << "unset names fall through";
  EXPECT_TRUE(ColorNear(plain.GetEffectiveColor(Material::kColor), Color::white, 0));
  EXPECT_TRUE(ColorNear(shared->color(), Color::white, 0));
  EXPECT_EQ(tinted.sharedMaterial(), shared) << "a block needs no material copy";

  MaterialPropertyBlock out;
  // GetPropertyBlock replaces the contents of its argument; a value left over from earlier use
  // must not survive.
  out.SetFloat("_Stale", 1.0f);
  tinted.GetPropertyBlock(out);
  EXPECT_FALSE(out.HasProperty("_Stale"));
  EXPECT_TRUE(ColorNear(out.GetColor(Material::kColor), Color::green, 0));
  // The block read back holds the overrides alone and not the values that come from the material.
  EXPECT_FALSE(out.FindFloat("_Cutoff").has_value());

  // Setting an empty block counts as having none, so the material's own values show again.
  tinted.SetPropertyBlock(MaterialPropertyBlock{});
  EXPECT_FALSE(tinted.HasPropertyBlock());
  EXPECT_TRUE(ColorNear(tinted.GetEffectiveColor(Material::kColor), Color::white, 0));
}

TEST(RenderMaterialProperties, NamedPropertiesDefaultsAndMissingValues) {
  Material m("Standard", Color::yellow);
  EXPECT_TRUE(ColorNear(m.color(), Color::yellow, 0));
  EXPECT_TRUE(ColorNear(m.GetColor("_Color"), Color::yellow, 0));
  // These names exist on a new material before anything has been set.
  for (const char* name : {"_Color", "_EmissionColor", "_MainTex"})
    EXPECT_TRUE(m.HasProperty(name));
  EXPECT_TRUE(ColorNear(m.emissionColor(), Color::black, 0));
  EXPECT_FALSE(m.HasProperty("_Missing"));
  // Reading an unknown name gives a zero value of its type and no error, so HasProperty is needed
  // to tell a missing value from a stored zero.
  EXPECT_TRUE(ColorNear(m.GetColor("_Missing"), Color::clear, 0));
  EXPECT_EQ(m.GetFloat("_Missing"), 0.0f);
  EXPECT_TRUE(m.GetVector("_Missing") == Vector4::zero);

  m.SetColor("_Color", Color::red);
  EXPECT_TRUE(ColorNear(m.color(), Color::red, 0)) << "the main colour is the _Color property";
  m.SetFloat("_Glossiness", 0.25f);
  m.SetVector("_Scroll", {0.1f, 0.2f, 0, 1});
  EXPECT_FLOAT_EQ(m.GetFloat("_Glossiness"), 0.25f);
  EXPECT_TRUE(m.GetVector("_Scroll") == Vector4(0.1f, 0.2f, 0, 1));
  EXPECT_TRUE(m.HasProperty("_Glossiness") && m.HasProperty("_Scroll"));

  EXPECT_TRUE(m.mainTextureOffset() == Vector2::zero);
  EXPECT_TRUE(m.mainTextureScale() == Vector2::one);
  m.SetMainTextureOffset({0.5f, -1.5f});
  EXPECT_TRUE(m.GetTextureOffset("_MainTex") == Vector2(0.5f, -1.5f));
  // Offsets are kept per texture name, so this one must not disturb that of _MainTex.
  m.SetTextureOffset("_DetailTex", {2, 3});
  EXPECT_TRUE(m.GetTextureOffset("_DetailTex") == Vector2(2, 3));
  EXPECT_TRUE(m.GetTextureScale("_DetailTex") == Vector2::one) << "offset keeps the scale";
  EXPECT_TRUE(m.mainTextureOffset() == Vector2(0.5f, -1.5f));
}

TEST(RenderMaterialProperties, KeywordsQueueAndVersion) {
  Material m;
  EXPECT_FALSE(m.IsKeywordEnabled("_EMISSION"));
  uint64_t v = m.version();
  m.EnableKeyword("_EMISSION");
  EXPECT_TRUE(m.IsKeywordEnabled("_EMISSION"));
  EXPECT_GT(m.version(), v);
  v = m.version();
  // Enabling a keyword twice, or disabling one that is not set, must leave the version alone, or
  // whoever watches it would redo work for nothing.
  m.EnableKeyword("_EMISSION");
  EXPECT_EQ(m.version(), v) << "no change, no new version";
  m.DisableKeyword("_NEVER_SET");
  EXPECT_EQ(m.version(), v);
  // The red part of 2 must come back unclamped, as emission may be brighter than 1.
  m.SetEmissionColor(Color(2, 1, 0));
  EXPECT_TRUE(ColorNear(m.GetColor(Material::kEmissionColor), Color(2, 1, 0), 0));
  m.DisableKeyword("_EMISSION");
  EXPECT_FALSE(m.IsKeywordEnabled("_EMISSION"));
  EXPECT_TRUE(m.keywords().empty());

  EXPECT_FALSE(m.transparent());
  EXPECT_EQ(m.renderQueue(), RenderQueue::kGeometry);
  // Transparency and render queue are tied together: turning it on moves the queue to
  // kTransparent, and choosing the alpha test queue further down turns it off again.
  m.SetTransparent(true);
  EXPECT_TRUE(m.transparent());
  EXPECT_EQ(m.renderQueue(), RenderQueue::kTransparent);
  m.SetRenderQueue(RenderQueue::kAlphaTest);
  EXPECT_FALSE(m.transparent());

  // Every kind of edit moves the version on.
  const std::function<void(Material&)> edits[] = {
      [](Material& x) { x.SetColor(Color::red); },
      [](Material& x) { x.SetFloat("_A", 1); },
      [](Material& x) { x.SetVector("_B", Vector4::one); },
      [](Material& x) {
        x.SetMainTextureOffset({1, 0});
      },
      [](Material& x) {
        x.SetTextureScale("_MainTex", {2, 2});
      },
      [](Material& x) { x.SetShader("Unlit"); },
      [](Material& x) { x.SetRenderQueue(3100); },
  };
  // The edits run one after another on the same material, and the version must grow each time, not
  // merely differ.
  for (const auto& edit : edits) {
    const uint64_t before = m.version();
    edit(m);
    EXPECT_GT(m.version(), before);
  }
}

TEST(RenderMaterialProperties, LookComparesEverythingThatIsDrawn) {
  const auto base = Material::Create("Standard", Color::cyan);
  base->SetFloat("_Glossiness", 0.3f);
  const auto twin = base->Clone();
  EXPECT_TRUE(Material::SameLook(*base, *twin));
  // Equal looks must have equal hashes, otherwise materials grouped by hash would miss their
  // twins.
  EXPECT_EQ(base->lookHash(), twin->lookHash());
  twin->SetName("renamed");
  EXPECT_TRUE(Material::SameLook(*base, *twin)) << "the name is not drawn";

  // The changes are kept tiny on purpose, such as alpha 0.99 for 1 or an offset of 0.001, so a
  // comparison with a tolerance would fail. _Extra is set to zero, the same value a missing vector
  // reads as, which shows that the presence of a property counts as well.
  const std::function<void(Material&)> changes[] = {
      [](Material& x) { x.SetColor(Color(0, 1, 1, 0.99f)); },
      [](Material& x) { x.SetFloat("_Glossiness", 0.31f); },
      [](Material& x) { x.SetVector("_Extra", Vector4::zero); },
      [](Material& x) { x.EnableKeyword("_EMISSION"); },
      [](Material& x) {
        x.SetMainTextureOffset({0, 0.001f});
      },
      [](Material& x) { x.SetShader("Unlit"); },
      [](Material& x) { x.SetTransparent(true); },
  };
  for (const auto& change : changes) {
    // A fresh clone for each change keeps the differences from adding up, so every change has to
    // be noticed by itself.
    auto other = base->Clone();
    change(*other);
    EXPECT_FALSE(Material::SameLook(*base, *other));
    // Hashes in general may collide; for these small changes they are required to differ.
    EXPECT_NE(base->lookHash(), other->lookHash());
  }
}
