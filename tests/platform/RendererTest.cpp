/*
 * Renders small scenes into the offscreen window and checks the pixels that come back. A typical
 * test builds the demo scene, changes one thing, calls Capture and looks at chosen points or
 * counts pixels in an area. Where to look is computed rather than hard-coded in nearly all cases:
 * world positions go through the camera's own projection and UI elements report their screen
 * rectangles, so both end up in the y-up screen space that At and Count expect. Scene and renderer
 * settings persist between captures, and the renderer's stats are read after the capture they are
 * meant to describe, so the order of statements within a test matters.
 */
#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/platform/DemoScene.h"
#include "tests/platform/PlatformFixture.h"

namespace {

// Projects with the camera's own maths, which the drawn picture is then held against. The depth in
// z is dropped, so a point behind the camera is not noticed here.
Vector2 ScreenOf(const Camera& camera, const Vector3& world) {
  const Vector3 p = camera.WorldToScreenPoint(world);
  return {p.x, p.y};
}

// A square reaching `half` to each side of the centre. Count truncates its edges to whole pixels,
// so Around({100, 200}, 4) covers x 96 to 103 and y 196 to 203, which is 64 pixels.
Rect Around(const Vector2& centre, float half) {
  return {centre.x - half, centre.y - half, 2 * half, 2 * half};
}

Rect ScreenRectOf(const Graphic& graphic) { return graphic.rectTransform()->ScreenRect(); }

// The channel must be bright and more than twice each of the others. (200, 90, 80) passes, while
// (200, 100, 80) fails because 200 is not greater than 2 * 100. Greys and white fail, and no pixel
// can satisfy two of these three tests at once.
bool RedDominant(const Color32& c) { return c.r > 90 && c.r > 2 * c.g && c.r > 2 * c.b; }
bool GreenDominant(const Color32& c) { return c.g > 90 && c.g > 2 * c.r && c.g > 2 * c.b; }
bool BlueDominant(const Color32& c) { return c.b > 90 && c.b > 2 * c.r && c.b > 2 * c.g; }

}  // namespace

class PlatformRenderer : public PlatformFixture {
 protected:
  // A member rather than a free function because At, Count and Near are protected in the fixture.
  // A failed ASSERT in it returns from this function only, so the caller's loop still goes on to
  // the next sample count.
  static void CheckDemoPicture(const DemoScene& scene, const Screenshot& shot);
};

TEST_F(PlatformRenderer, DemoSceneDrawsWhereTheCameraProjects) {
  const DemoScene scene = DemoScene::Build(engine());
  for (int samples : {0, 4}) {  // plain and multisampled frame targets
    SCOPED_TRACE(samples);
    // Set on the running renderer before the capture. The scene is built once and drawn again with
    // each setting.
    renderer().settings().msaaSamples = samples;
    CheckDemoPicture(scene, Capture());
  }
}

void PlatformRenderer::CheckDemoPicture(const DemoScene& scene, const Screenshot& shot) {
  // The fixed sky point near the end of this function relies on this size, so a different one
  // stops the check here.
  ASSERT_EQ(shot.width(), 540);
  ASSERT_EQ(shot.height(), 960);

  std::set<uint32_t> colours;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) {
      const Color32 c = shot.Pixel(x, y);
      // Packs the channels into one key, so (255, 128, 0) becomes 0xFF8000. Alpha is left out,
      // which means pixels differing only in alpha count as one colour. A flat or barely shaded
      // picture stays under the limit of 50.
      colours.insert(static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b);
    }
  }
  EXPECT_GT(colours.size(), 50u);

  // Each cube's colour sits around its projected centre, and the centroid of its pixels is close
  // to that point: a projection that differs from the camera's would move or stretch them.
  struct Case {
    const MeshRenderer* cube;
    bool (*matches)(const Color32&);
  } cases[] = {{scene.redCube, &RedDominant},
               {scene.greenCube, &GreenDominant},
               {scene.blueCube, &BlueDominant}};
  for (const Case& c : cases) {
    const Vector2 centre = ScreenOf(*scene.camera, c.cube->transform().position());
    // The square holds 64 pixels and more than 40 of them must match, so the cube has to cover its
    // projected centre.
    EXPECT_GT(Count(shot, Around(centre, 4), c.matches), 40) << c.cube->name();
    // The centroid is taken over the whole picture, not just near the cube, so patches of the same
    // colour elsewhere would pull it away and fail the check too.
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = 0; y < shot.height(); ++y) {
      for (int x = 0; x < shot.width(); ++x) {
        if (!c.matches(shot.Pixel(x, shot.height() - 1 - y))) continue;
        // Half a pixel is added to use the pixel's middle: column 10 spans 10 to 11 and counts as
        // 10.5. The row is handled alike, with y already flipped to point up.
        sx += x + 0.5;
        sy += y + 0.5;
        ++n;
      }
    }
    // Has to come before the averages, since it also keeps n from being zero in the divisions
    // below.
    ASSERT_GT(n, 200) << c.cube->name();
    EXPECT_NEAR(sx / n, centre.x, 8.0) << c.cube->name();
    EXPECT_NEAR(sy / n, centre.y, 8.0) << c.cube->name();
  }
  // The sky above the floor's far edge is the camera's background colour.
  EXPECT_TRUE(Near(At(shot, {270.0f, 955.0f}), scene.camera->backgroundColor(), 2));
}

TEST_F(PlatformRenderer, UiPanelImageAndTextAreDrawn) {
  const DemoScene scene = DemoScene::Build(engine());
  const Screenshot shot = Capture();
  // These rectangles are in screen pixels with y up, the same space as At, so they can be probed
  // without conversion.
  const Rect panel = ScreenRectOf(*scene.panel);
  const Rect label = ScreenRectOf(*scene.label);
  const Rect badge = ScreenRectOf(*scene.badge);
  // Ensures that the probe 20 pixels in from the right edge really lies within the panel.
  ASSERT_GT(panel.width, 100.0f);
  // The panel is its colour inside, away from its rounded corners and children.
  EXPECT_TRUE(
      Near(At(shot, {panel.xMax() - 20.0f, panel.center().y - 50.0f}), DemoScene::kPanel, 2));
  // Corners are rounded: the very corner pixel shows the scene, not the panel.
  EXPECT_FALSE(Near(At(shot, {panel.xMin() + 1.0f, panel.yMax() - 1.0f}), DemoScene::kPanel, 10));
  // The badge is a circle: its centre is orange, the corners of its rectangle are panel.
  EXPECT_TRUE(Near(At(shot, badge.center()), DemoScene::kBadge, 2));
  // Three pixels in from the corner is outside an inscribed circle of radius R when sqrt(2) * (R -
  // 3) > R, which holds for R above roughly 10 pixels.
  EXPECT_TRUE(Near(At(shot, {badge.xMin() + 3.0f, badge.yMin() + 3.0f}), DemoScene::kPanel, 2));
  // The label's rectangle holds white glyph pixels on the panel.
  const int glyphPixels = Count(shot, label, [](const Color32& c) { return Luma(c) > 200; });
  // The limits scale with the label. A 300 x 60 label has 18000 pixels, so the glyphs must fill
  // more than 600 and fewer than 9000 of them.
  const int labelArea = static_cast<int>(label.width * label.height);
  EXPECT_GT(glyphPixels, labelArea / 30) << "text missing";
  EXPECT_LT(glyphPixels, labelArea / 2) << "text drawn as a block";
}

TEST_F(PlatformRenderer, HiddenUiElementsAreSkipped) {
  // The lambdas capture nothing, which lets them convert to plain function pointers. Each one
  // hides the panel by a different route and leaves the scene that way.
  struct Case {
    const char* how;
    void (*hide)(DemoScene&);
  } cases[] = {
      {"inactive", [](DemoScene& s) { s.panel->gameObject().SetActive(false); }},
      {"zero scale", [](DemoScene& s) { s.panel->transform().SetLocalScale(Vector3(0, 1, 1)); }},
      {"group alpha 0",
       [](DemoScene& s) { s.canvas->gameObject().AddComponent<CanvasGroup>().SetAlpha(0.0f); }},
      {"disabled image", [](DemoScene& s) { s.panel->SetEnabled(false); }},
  };
  for (const Case& c : cases) {
    // Nothing undoes a hide, so each case gets a fresh engine and scene. Without this the second
    // case would already start with an invisible panel.
    RestartAttached();
    DemoScene scene = DemoScene::Build(engine());
    // Measured before hiding, because the zero scale case would otherwise also change the
    // rectangle being searched.
    const Rect panel = ScreenRectOf(*scene.panel);
    auto panelPixels = [&](const Screenshot& shot) {
      return Count(shot, panel, [](const Color32& p) { return Near(p, DemoScene::kPanel, 3); });
    };
    // Shows that the panel was visible first; a count of zero afterwards would prove nothing
    // without it.
    ASSERT_GT(panelPixels(Capture()), 1000) << c.how;
    c.hide(scene);
    EXPECT_EQ(panelPixels(Capture()), 0) << c.how;
  }
}

TEST_F(PlatformRenderer, CanvasGroupAlphaBlendsThePanel) {
  DemoScene scene = DemoScene::Build(engine());
  const Rect panel = ScreenRectOf(*scene.panel);
  const Vector2 probe{panel.xMax() - 20.0f, panel.center().y - 50.0f};
  // Called on the spot: it switches the panel off, samples the scene behind the probe and switches
  // the panel on again. This has to happen before the group's alpha is set, so that only the panel
  // differs between the two captures.
  const Color32 behind = [&] {
    scene.panel->SetEnabled(false);
    const Color32 c = At(Capture(), probe);
    scene.panel->SetEnabled(true);
    return c;
  }();
  scene.canvas->gameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
  const Color32 half = At(Capture(), probe);
  const Color32 panelColour(DemoScene::kPanel);
  // At half alpha each channel should be the mean of the two stored values. With 200 behind and 40
  // in the panel, 120 is expected, and the tolerance of 3 absorbs rounding.
  EXPECT_NEAR(half.r, (behind.r + panelColour.r) / 2, 3);
  EXPECT_NEAR(half.g, (behind.g + panelColour.g) / 2, 3);
  EXPECT_NEAR(half.b, (behind.b + panelColour.b) / 2, 3);
}

TEST_F(PlatformRenderer, ImageFillsShowTheirShare) {
  DemoScene scene = DemoScene::Build(engine());
  Image& badge = *scene.badge;
  const Rect r = ScreenRectOf(badge);
  // A quarter of the width puts each probe halfway between the centre and the rim of the round
  // badge, clear of the fill's cutting line and of the smoothed edge.
  const float q = r.width * 0.25f;
  const Vector2 left{r.center().x - q, r.center().y};
  const Vector2 right{r.center().x + q, r.center().y};
  const Vector2 top{r.center().x, r.center().y + q};
  const Vector2 bottom{r.center().x, r.center().y - q};
  auto orange = [](const Color32& c) { return Near(c, DemoScene::kBadge, 2); };

  badge.SetType(ImageType::Filled);
  badge.SetFillMethod(FillMethod::Horizontal);
  badge.SetFillOrigin(FillOrigin::Left);
  badge.SetFillAmount(0.5f);
  Screenshot shot = Capture();
  EXPECT_TRUE(orange(At(shot, left)));
  EXPECT_FALSE(orange(At(shot, right)));

  // The amount of 0.5 set above still applies; only the method and origin change.
  badge.SetFillMethod(FillMethod::Vertical);
  badge.SetFillOrigin(FillOrigin::Top);
  shot = Capture();
  EXPECT_TRUE(orange(At(shot, top)));
  EXPECT_FALSE(orange(At(shot, bottom)));

  // A quarter turn clockwise from the top covers the upper right only.
  badge.SetFillMethod(FillMethod::Radial360);
  badge.SetFillOrigin(FillOrigin::Top);
  badge.SetFillClockwise(true);
  badge.SetFillAmount(0.25f);
  shot = Capture();
  // An offset of 0.7 * q on both axes lies about 0.99 * q from the centre, so the diagonal probes
  // sit at nearly the same radius as the straight ones.
  EXPECT_TRUE(orange(At(shot, {r.center().x + q * 0.7f, r.center().y + q * 0.7f})));
  EXPECT_FALSE(orange(At(shot, {r.center().x - q * 0.7f, r.center().y + q * 0.7f})));
  EXPECT_FALSE(orange(At(shot, {r.center().x + q * 0.7f, r.center().y - q * 0.7f})));

  // The radial settings are still in force, and an amount of zero must leave no orange at all, not
  // even a sliver along the starting edge.
  badge.SetFillAmount(0.0f);
  EXPECT_EQ(Count(Capture(), r, orange), 0);
}

TEST_F(PlatformRenderer, TextFollowsItsAlignment) {
  DemoScene scene = DemoScene::Build(engine());
  Text& label = *scene.label;
  label.SetText("ab");
  const Rect r = ScreenRectOf(label);
  // Applies the anchor, captures, and averages the positions of the bright pixels in the label's
  // rectangle. The anchor used last stays set on the label.
  auto centroid = [&](TextAnchor anchor) {
    label.SetAlignment(anchor);
    const Screenshot shot = Capture();
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = static_cast<int>(r.yMin()); y < static_cast<int>(r.yMax()); ++y) {
      for (int x = static_cast<int>(r.xMin()); x < static_cast<int>(r.xMax()); ++x) {
        if (Luma(shot.Pixel(x, shot.height() - 1 - y)) > 200) {
          sx += x;
          sy += y;
          ++n;
        }
      }
    }
    // The lambda returns a value and gtest's ASSERT macros need a void function, so the test
    // carries on after a failure here. The max(n, 1) below then prevents a division by zero.
    EXPECT_GT(n, 20);
    return Vector2(static_cast<float>(sx / std::max(n, 1)),
                   static_cast<float>(sy / std::max(n, 1)));
  };
  const Vector2 upperLeft = centroid(TextAnchor::UpperLeft);
  const Vector2 middleCenter = centroid(TextAnchor::MiddleCenter);
  const Vector2 lowerRight = centroid(TextAnchor::LowerRight);
  EXPECT_LT(upperLeft.x, r.xMin() + r.width * 0.25f);
  EXPECT_NEAR(middleCenter.x, r.center().x, r.width * 0.1f);
  EXPECT_GT(lowerRight.x, r.xMax() - r.width * 0.25f);
  // With y pointing up, a higher line of text has the larger y.
  EXPECT_GT(upperLeft.y, middleCenter.y + 10.0f);
  EXPECT_LT(lowerRight.y, middleCenter.y - 10.0f);

  // Colour and the group's alpha reach the glyphs.
  label.SetColor({1.0f, 0.0f, 0.0f, 1.0f});
  // Pure red has a luma of 299 * 255 / 1000 = 76, far below the 200 used for white glyphs, so the
  // red letters are counted by colour instead.
  const int red = Count(Capture(), r, &RedDominant);
  EXPECT_GT(red, 20);
}

TEST_F(PlatformRenderer, DirectionalLightCastsSoftShadows) {
  // A cube floating over a plain floor, lit from the side: its shadow falls clear of it.
  engine().BeginBuild();
  GameObject& cameraObject = engine().CreateObject("Camera");
  cameraObject.transform().SetPosition({0.0f, 12.0f, -6.0f});
  cameraObject.transform().LookAt(Vector3::zero);
  Camera& camera = cameraObject.AddComponent<Camera>();
  GameObject& lightObject = engine().CreateObject("Sun");
  lightObject.transform().SetEulerAngles({60.0f, 90.0f, 0.0f});  // travelling down and towards +x
  Light& light = lightObject.AddComponent<Light>(LightType::Directional);
  light.SetShadows(LightShadows::Soft);
  engine().CreateObject("Floor").AddComponent<MeshRenderer>(
      PrimitiveType::Plane, Material::Create("Standard", DemoScene::kFloor));
  GameObject& cube = engine().CreateObject("Cube");
  cube.transform().SetPosition({-2.0f, 2.0f, 0.0f});
  cube.AddComponent<MeshRenderer>(PrimitiveType::Cube,
                                  Material::Create("Standard", DemoScene::kRed));
  engine().EndBuild();
  StepFrames(1);

  const Vector3 d = light.direction();
  // Follows the light from the cube's centre at height 2 down to y = 0. With d about (0.5, -0.87,
  // 0) the factor is about 2.31, which lands near (-0.85, 0, 0). The light must point downwards,
  // or -d.y would not be positive.
  const Vector3 shadowed = cube.transform().position() + d * (2.0f / -d.y);  // on the floor
  // Moved along z, across the light's direction of travel, so this floor point is beside the
  // shadow and not further along it.
  const Vector3 lit = shadowed + Vector3(0.0f, 0.0f, 3.0f);
  const Vector2 shadowPoint = ScreenOf(camera, shadowed);
  const Vector2 litPoint = ScreenOf(camera, lit);

  Screenshot shot = Capture();
  EXPECT_TRUE(renderer().stats().shadowed);
  const int inShadow = Luma(At(shot, shadowPoint));
  const int inLight = Luma(At(shot, litPoint));
  EXPECT_LT(inShadow, inLight - 40) << "no shadow under the light's path";
  // Soft: the shadow's rims blend over several pixels; hard ones step within a texel or two.
  auto rimPixels = [&](const Screenshot& picture) {
    // Walks 301 pixels along the row through the shadow point and counts the in-between tones. If
    // shadow is 60 and light is 180, lumas 76 to 164 count. Both limits come from the soft picture
    // and are reused for the hard one, and anything else on that row with such tones is counted in
    // both.
    int n = 0;
    for (int dx = -150; dx <= 150; ++dx) {
      const int l = Luma(At(picture, {shadowPoint.x + static_cast<float>(dx), shadowPoint.y}));
      if (l > inShadow + 15 && l < inLight - 15) ++n;
    }
    return n;
  };
  const int softRim = rimPixels(shot);
  light.SetShadows(LightShadows::Hard);
  const int hardRim = rimPixels(Capture());
  EXPECT_GE(softRim, 6);
  EXPECT_GT(softRim, hardRim + 2);

  // Each pass turns off exactly one switch: first the renderer's setting while the light asks for
  // soft shadows, then the light's own mode while the setting is on.
  for (bool disable : {true, false}) {
    // Without shadows (globally, or on the light) the same floor point is lit.
    renderer().settings().shadows = !disable;
    light.SetShadows(disable ? LightShadows::Soft : LightShadows::None);
    shot = Capture();
    EXPECT_FALSE(renderer().stats().shadowed);
    EXPECT_NEAR(Luma(At(shot, shadowPoint)), Luma(At(shot, litPoint)), 6);
  }
}

TEST_F(PlatformRenderer, MaterialLooksChangeThePicture) {
  DemoScene scene = DemoScene::Build(engine());
  const Rect crackArea =
      Around(ScreenOf(*scene.camera, scene.crackCube->transform().position()), 40);
  // Changes the cube's material, takes a new picture and counts dark pixels in the 80 x 80 square.
  // The zero count at threshold 0 also proves that nothing else in the square is that dark.
  auto darkPixels = [&](float threshold) {
    scene.crackCube->material()->SetFloat("_ClipThreshold", threshold);
    return Count(Capture(), crackArea, [](const Color32& c) { return Luma(c) < 70; });
  };
  const int none = darkPixels(0.0f);
  const int some = darkPixels(0.4f);
  const int all = darkPixels(1.0f);
  EXPECT_EQ(none, 0) << "cracks shown at threshold 0";
  EXPECT_GT(some, 30);
  EXPECT_GT(all, some + 30) << "more of the crack network shows as the threshold rises";

  // Emission adds light of its own; turning the keyword off removes it.
  MeshRenderer* glow = nullptr;
  // Looks the object up by name; if several shared it, the last would win. The pointer stays null
  // when there is none, and the assertion below stops the test before it is used.
  for (MeshRenderer* r : engine().FindObjectsOfType<MeshRenderer>()) {
    if (r->name() == "Glow") glow = r;
  }
  ASSERT_NE(glow, nullptr);
  const Vector2 glowAt = ScreenOf(*scene.camera, glow->transform().position());
  // Must be sampled before the keyword is disabled, as the material is not restored.
  const int emissive = Luma(At(Capture(), glowAt));
  glow->material()->DisableKeyword(Material::kEmissionKeyword);
  const int plain = Luma(At(Capture(), glowAt));
  EXPECT_GT(emissive, plain + 60);
}

TEST_F(PlatformRenderer, TrackStripesScrollWithTheTextureOffset) {
  DemoScene scene = DemoScene::Build(engine());
  MeshRenderer* track = nullptr;
  for (MeshRenderer* r : engine().FindObjectsOfType<MeshRenderer>()) {
    if (r->name() == "Track") track = r;
  }
  ASSERT_NE(track, nullptr);
  // A grid of samples over the strip's top face.
  const Vector3 centre = track->transform().position() + Vector3(0.0f, 0.1f, 0.0f);
  // Samples 41 steps in x from -1.4 to 1.4 and 5 in z from -0.3 to 0.3, 205 in all. The order is
  // fixed, so equal indices in two profiles mean the same point on the track.
  auto profile = [&](float offset) {
    track->material()->SetMainTextureOffset({0.0f, offset});
    const Screenshot shot = Capture();
    std::vector<int> lumas;
    for (int i = 0; i <= 40; ++i) {
      for (int j = -2; j <= 2; ++j) {
        const Vector3 p = centre + Vector3(-1.4f + 2.8f * static_cast<float>(i) / 40.0f, 0.0f,
                                           0.15f * static_cast<float>(j));
        lumas.push_back(Luma(At(shot, ScreenOf(*scene.camera, p))));
      }
    }
    return lumas;
  };
  const std::vector<int> a = profile(0.0f);
  const std::vector<int> b = profile(0.125f);  // half a stripe
  const auto [lo, hi] = std::minmax_element(a.begin(), a.end());
  EXPECT_GT(*hi - *lo, 15) << "no stripes";
  int changed = 0;
  // Compares point by point and ignores luma differences up to 8. More than 40 of the 205 samples
  // have to change.
  for (size_t i = 0; i < a.size(); ++i) changed += std::abs(a[i] - b[i]) > 8 ? 1 : 0;
  EXPECT_GT(changed, 40) << "the stripes did not move";
}

TEST_F(PlatformRenderer, ParticlesShowAsCameraFacingSprites) {
  DemoScene scene = DemoScene::Build(engine());
  const Vector2 at = ScreenOf(*scene.camera, scene.particles->transform().position());
  // Requires red and blue together with little green, so the plain red and blue cubes do not
  // count.
  auto magenta = [](const Color32& c) { return c.r > 150 && c.b > 150 && c.g < 90; };
  EXPECT_GT(Count(Capture(), Around(at, 40), magenta), 300);
  // Describes the capture just made, so it is read before the particles are cleared and another
  // picture is taken.
  EXPECT_EQ(renderer().stats().particles, 40);
  scene.particles->Clear();
  EXPECT_EQ(Count(Capture(), Around(at, 40), magenta), 0);
}

TEST_F(PlatformRenderer, LayersOutsideTheCullingMaskAreNotDrawn) {
  DemoScene scene = DemoScene::Build(engine());
  const Vector2 at = ScreenOf(*scene.camera, scene.redCube->transform().position());
  scene.redCube->gameObject().SetLayer(5);
  // Clears only bit 5, giving the mask 0xFFFFFFDF, so the other layers stay visible.
  scene.camera->SetCullingMask(~(1u << 5));
  EXPECT_EQ(Count(Capture(), Around(at, 10), &RedDominant), 0);
  // The cube is still on layer 5. Its return with a full mask shows that the mask had hidden it,
  // not the change of layer.
  scene.camera->SetCullingMask(0xFFFFFFFFu);
  EXPECT_GT(Count(Capture(), Around(at, 10), &RedDominant), 100);
}

TEST_F(PlatformRenderer, WithoutACameraOnlyTheUiIsDrawn) {
  DemoScene scene = DemoScene::Build(engine());
  scene.camera->SetEnabled(false);
  const Screenshot shot = Capture();
  // A tolerance of 0 demands exact black where the scene would have been. The point has to stay
  // clear of the UI, which is still drawn.
  EXPECT_TRUE(Near(At(shot, {270.0f, 300.0f}), Color::black, 0));
  const Rect panel = ScreenRectOf(*scene.panel);
  EXPECT_TRUE(
      Near(At(shot, {panel.xMax() - 20.0f, panel.center().y - 50.0f}), DemoScene::kPanel, 2));
}
