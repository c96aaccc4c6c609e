/*
 * Checks the colour and fade tweens for materials and for renderers. A material tween writes to
 * the material it was given, while a renderer tween leaves the shared material alone and ends when
 * its renderer is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/tween/RenderTweens.h"
#include "tests/tween/TweenTestSupport.h"

TEST_F(TweenShortcuts, MaterialColourPropertiesAndFade) {
  auto material = Material::Create("Standard", Color::white);
  auto faded = Material::Create("Standard", Color(1, 0.5f, 0, 1));
  DoColor(material, Color::red, 0.2f);
  // Runs beside the tween above on the same material; naming another property keeps the two from
  // overwriting each other.
  DoColor(material, Color(0, 0, 1, 1), 0.2f, Material::kEmissionColor);
  DoFade(faded, 0.25f, 0.2f);
  StepSeconds(0.2f);
  EXPECT_EQ(material->color(), Color::red);
  EXPECT_EQ(material->emissionColor(), Color(0, 0, 1, 1));
  EXPECT_EQ(faded->color(), Color(1, 0.5f, 0, 0.25f));
}

TEST_F(TweenShortcuts, MaterialTweenOutlivingItsMaterialRunsOutHarmlessly) {
  auto material = Material::Create();
  Tween t = DoColor(material, Color::red, 0.3f);
  StepFrames(3);
  // Only 0.06 s of 0.3 s have played. The tween is checked after its full duration, so the test
  // does not ask it to end early.
  material.reset();
  StepSeconds(0.3f);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenShortcuts, RendererTweensChangeOnlyItsOwnMaterialAndDieWithTheRenderer) {
  auto shared = Material::Create("Standard", Color::white);
  GameObject& a = engine().CreateObject("A");
  GameObject& b = engine().CreateObject("B");
  auto& fading = a.AddComponent<MeshRenderer>(PrimitiveType::Cube, shared);
  auto& tinted = b.AddComponent<MeshRenderer>(PrimitiveType::Cube, shared);
  DoFade(fading, 0.0f, 0.2f);
  Tween tint = DoColor(tinted, Color::green, 0.4f);
  StepSeconds(0.2f);
  EXPECT_EQ(fading.material()->color(), Color(1, 1, 1, 0));
  // Both renderers were given this material, and one tint is still running, so a write to it by
  // either tween would show here.
  EXPECT_EQ(shared->color(), Color::white);
  // The tint is halfway through its 0.4 s, so only the destroyed renderer can explain its end two
  // frames later.
  Destroy(&b);
  StepFrames(2);
  EXPECT_FALSE(tint.IsActive());
}
