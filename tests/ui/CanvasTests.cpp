/*
 * Checks how canvases turn screen sizes into scale and layout, and how graphics end up in the draw
 * list. The fixture collects that list afresh on each call, so a test can change the hierarchy and
 * compare names, colours or order right after. Other tests cover what feeds the drawing: group
 * alpha, the version counter of a graphic, and the geometry of partly filled images.
 */
#include <cmath>
#include <limits>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "tests/ui/UiTestSupport.h"

class UiCanvas : public UiTest {
 protected:
  std::vector<UiDrawItem> DrawList() {
    std::vector<UiDrawItem> items;
    CollectUiDrawList(engine(), items);
    return items;
  }
  std::vector<std::string> DrawnNames() {
    std::vector<std::string> names;
    // The list holds pointers to the graphics, so names are copied out while the objects are
    // alive.
    for (const UiDrawItem& item : DrawList()) names.push_back(item.graphic->gameObject().name());
    return names;
  }
};

TEST_F(UiCanvas, ScaleFactorBlendsWidthAndHeightLogarithmically) {
  struct Case {
    Vector2 screen;
    float match;
    float expected;
  };
  // On 1080 x 1080 the width ratio is 1 and the height ratio 1080 / 1920 = 0.5625. Match 0 takes
  // the first, match 1 the second, and 0.5 their geometric mean, sqrt(1 x 0.5625) = 0.75.
  const Case cases[] = {
      {{1080, 1920}, 0.5f, 1.0f},   {{540, 960}, 0.5f, 0.5f},      {{2160, 3840}, 0.5f, 2.0f},
      {{1080, 1080}, 0.0f, 1.0f},   {{1080, 1080}, 1.0f, 0.5625f}, {{1080, 1080}, 0.5f, 0.75f},
      {{1920, 1080}, 0.5f, 1.0f},  // landscape: sqrt(16/9 x 9/16)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
    EXPECT_NEAR(Canvas::ComputeScaleFactor(c.screen, Canvas::kReferenceResolution, c.match),
                c.expected, 1e-5f);
  }
}

TEST_F(UiCanvas, UnusableScreenSizesKeepTheLastLayout) {
  Canvas& canvas = MakeCanvas({540, 960});
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Zero, negative, NaN and infinite sizes are each sent both to the canvas directly and to the
  // shared screen, and neither path may disturb the 540 x 960 layout.
  for (Vector2 bad : {Vector2(0, 0), Vector2(540, 0), Vector2(-540, 960), Vector2(nan, 960),
                      Vector2(540, inf)}) {
    canvas.SetScreenSize(bad.x, bad.y);
    engine().System<UiScreen>().SetScreenSize(bad.x, bad.y);
    EXPECT_NEAR(canvas.scaleFactor(), 0.5f, 1e-6f);
    ExpectRectNear(canvas.rectTransform()->ScreenRect(), Rect(0, 0, 540, 960));
  }
  EXPECT_EQ(engine().System<UiScreen>().screenSize(), Vector2(540, 960));
  // The bare computation has no earlier layout to keep, so a zero width yields a neutral factor of
  // 1.
  EXPECT_FLOAT_EQ(Canvas::ComputeScaleFactor({0, 960}, Canvas::kReferenceResolution, 0.5f), 1.0f);
}

TEST_F(UiCanvas, CanvasesTakeTheScreenSizeIncludingOnesCreatedLater) {
  Canvas& early = MakeCanvas({1080, 1920}, 0, "Early");
  // Existing canvases follow a change of the shared size, and the late one below picks it up on
  // creation without being told.
  engine().System<UiScreen>().SetScreenSize(540, 960);
  EXPECT_NEAR(early.scaleFactor(), 0.5f, 1e-6f);
  GameObject& go = engine().CreateObjectWith<RectTransform>("Late");
  Canvas& late = go.AddComponent<Canvas>();
  EXPECT_NEAR(late.scaleFactor(), 0.5f, 1e-6f);
  ExpectRectNear(late.rectTransform()->ScreenRect(), Rect(0, 0, 540, 960));

  // A canvas built inside a scene build lays out when the build ends, children included.
  engine().BeginBuild();
  GameObject& built = engine().CreateObjectWith<RectTransform>("Built");
  built.AddComponent<Canvas>();
  RectTransform& corner = MakeRect("Corner", RectOf(built.transform()), {0, 0}, {100, 100}, {1, 1}, {1, 1});
  engine().EndBuild();
  // At scale 0.5 the 100-unit square is 50 pixels wide. It ends in the top right corner of the 540
  // x 960 screen, so it starts at 540 - 50 = 490 and 960 - 50 = 910.
  ExpectRectNear(corner.ScreenRect(), Rect(490, 910, 50, 50));
}

TEST_F(UiCanvas, DrawOrderFollowsSortingOrderThenTheHierarchy) {
  Canvas& top = MakeCanvas({1080, 1920}, 5, "Top");
  Canvas& bottom = MakeCanvas({1080, 1920}, -1, "Bottom");
  MakeImage("TopImage", *top.rectTransform(), {0, 0}, {10, 10});
  Image& panel = MakeImage("Panel", *bottom.rectTransform(), {0, 0}, {500, 500});
  MakeImage("PanelChild", RectOf(panel), {0, 0}, {10, 10});
  MakeImage("LaterSibling", *bottom.rectTransform(), {0, 0}, {10, 10});
  // Top was made first yet comes last, because 5 sorts after -1. Within Bottom the walk is depth
  // first: a panel, its child, then the next sibling.
  EXPECT_EQ(DrawnNames(), (Strings{"Panel", "PanelChild", "LaterSibling", "TopImage"}));

  // A canvas inside another is part of it, not a second screen.
  GameObject& nested = engine().CreateObjectWith<RectTransform>("Nested", top.rectTransform());
  Canvas& inner = nested.AddComponent<Canvas>();
  EXPECT_FALSE(inner.isRootCanvas());
  EXPECT_EQ(&inner.rootCanvas(), &top);
  EXPECT_EQ(engine().System<UiScreen>().RootCanvasesInOrder(), (std::vector<Canvas*>{&bottom, &top}));

  // Now -2 sorts before -1, so the same objects swap places without being rebuilt.
  top.SetSortingOrder(-2);
  EXPECT_EQ(DrawnNames(), (Strings{"TopImage", "Panel", "PanelChild", "LaterSibling"}));
  bottom.SetEnabled(false);
  EXPECT_EQ(DrawnNames(), (Strings{"TopImage"}));
}

TEST_F(UiCanvas, GroupsMultiplyAlphaAndHiddenElementsAreLeftOut) {
  Canvas& canvas = MakeCanvas();
  Image& outer = MakeImage("Outer", *canvas.rectTransform(), {0, 0}, {600, 600});
  outer.SetColor(Color(1, 0, 0, 0.8f));
  outer.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
  Image& inner = MakeImage("Inner", RectOf(outer), {0, 0}, {300, 300});
  CanvasGroup& innerGroup = inner.gameObject().AddComponent<CanvasGroup>();
  innerGroup.SetAlpha(0.5f);
  Image& leaf = MakeImage("Leaf", RectOf(inner), {0, 0}, {100, 100});
  leaf.SetTint(Color(0.5f, 0.5f, 0.5f, 1));

  // Returns a copy, since the list it searches is gone after the call. A missing name fails the
  // test but still yields an empty item, so the remaining checks can run.
  auto find = [&](const std::string& name) {
    for (const UiDrawItem& item : DrawList()) {
      if (item.graphic->gameObject().name() == name) return item;
    }
    ADD_FAILURE() << name << " not drawn";
    return UiDrawItem{};
  };
  // Own alpha times group alpha: 0.8 x 0.5 = 0.4. Inner's white image passes through both groups,
  // 0.5 x 0.5 = 0.25; Outer's own colour alpha does not carry down to it.
  EXPECT_NEAR(find("Outer").color.a, 0.4f, 1e-6f);
  EXPECT_NEAR(find("Inner").color.a, 0.25f, 1e-6f);
  EXPECT_EQ(find("Leaf").color, Color(0.5f, 0.5f, 0.5f, 0.25f));  // colour x tint x groups

  // With the outer group ignored, Leaf keeps just the inner 0.5.
  innerGroup.SetIgnoreParentGroups(true);
  EXPECT_NEAR(find("Leaf").color.a, 0.5f, 1e-6f);
  // The number stays 0.5 for another reason: the inner group's alpha and its ignore flag both drop
  // out, which lets the outer 0.5 through again.
  innerGroup.SetEnabled(false);  // a disabled group counts for nothing
  EXPECT_NEAR(find("Leaf").color.a, 0.5f, 1e-6f);
  EXPECT_NEAR(CanvasGroup::Resolve(leaf.transform()).alpha, 0.5f, 1e-6f);

  // Left out: transparent, scaled to zero (with its subtree), disabled, inactive.
  innerGroup.SetEnabled(true);
  innerGroup.SetIgnoreParentGroups(false);
  innerGroup.SetAlpha(0);
  EXPECT_EQ(DrawnNames(), (Strings{"Outer"}));
  innerGroup.SetAlpha(1);
  inner.transform().SetLocalScale(Vector3(0, 1, 1));
  EXPECT_EQ(DrawnNames(), (Strings{"Outer"}));
  inner.transform().SetLocalScale(Vector3::one);
  // Disabling a graphic hides that graphic alone, so its child Leaf is drawn; zero alpha and zero
  // scale above took the child along.
  inner.SetEnabled(false);
  EXPECT_EQ(DrawnNames(), (Strings{"Outer", "Leaf"}));
  leaf.gameObject().SetActive(false);
  EXPECT_EQ(DrawnNames(), (Strings{"Outer"}));
}

TEST_F(UiCanvas, GraphicsCountEveryVisibleChange) {
  Canvas& canvas = MakeCanvas({540, 960});
  GameObject& go = engine().CreateObjectWith<RectTransform>("Label", canvas.rectTransform());
  Text& text = go.AddComponent<Text>("Gold");
  EXPECT_FALSE(text.raycastTarget());
  EXPECT_EQ(text.canvas(), &canvas);
  uint32_t version = text.version();
  // Reports whether the version moved since the previous call and stores the new one, so each
  // check covers just the change before it.
  auto changed = [&] {
    const bool moved = text.version() != version;
    version = text.version();
    return moved;
  };
  // Setting the same text must not raise the version.
  text.SetText("Gold");
  EXPECT_FALSE(changed());
  text.SetText("Gems");
  EXPECT_TRUE(changed());
  text.SetColor(Color(1, 1, 1, 0.999f));
  EXPECT_TRUE(changed());
  text.SetAlignment(TextAnchor::UpperRight);
  EXPECT_TRUE(changed());
  text.SetBold(true);
  EXPECT_TRUE(changed());
  // Sizes below 1 are raised to 1, and that still counts as a change from the earlier size.
  text.SetFontSize(0);
  EXPECT_EQ(text.fontSize(), 1);
  EXPECT_TRUE(changed());
  text.SetEnabled(false);
  EXPECT_TRUE(changed());

  // The draw list gives the pixels per canvas unit, so font sizes scale with the screen.
  text.SetEnabled(true);
  std::vector<UiDrawItem> items;
  CollectUiDrawList(engine(), items);
  // Stops the test here if the list is not exactly one item, as the next check indexes it.
  ASSERT_EQ(items.size(), 1u);
  EXPECT_NEAR(items[0].pixelsPerUnit, 0.5f, 1e-6f);
  EXPECT_EQ(Text::HorizontalPlacement(TextAnchor::UpperRight), 1.0f);
  EXPECT_EQ(Text::VerticalPlacement(TextAnchor::LowerCenter), 0.0f);
}

TEST_F(UiCanvas, ImageFillsAndAspect) {
  Canvas& canvas = MakeCanvas();
  Image& bar = MakeImage("Bar", *canvas.rectTransform(), {0, 0}, {400, 100});
  const Rect r = RectOf(bar).rect();
  ExpectRectNear(bar.FilledRect(r), r);  // simple images are whole
  bar.SetType(ImageType::Filled);
  // Amounts above 1 are clamped to 1.
  bar.SetFillAmount(1.5f);
  EXPECT_EQ(bar.fillAmount(), 1.0f);
  bar.SetFillAmount(0.25f);
  struct Case {
    FillMethod method;
    FillOrigin origin;
    Rect expected;
  };
  // A quarter of the 400 x 100 rect centred on zero is 100 wide or 25 high. Filling from the right
  // starts at 200 - 100 = 100, from the top at 50 - 25 = 25. A radial fill keeps the full rect and
  // expresses its amount as an arc instead.
  const Case cases[] = {
      {FillMethod::Horizontal, FillOrigin::Left, {-200, -50, 100, 100}},
      {FillMethod::Horizontal, FillOrigin::Right, {100, -50, 100, 100}},
      {FillMethod::Vertical, FillOrigin::Bottom, {-200, -50, 400, 25}},
      {FillMethod::Vertical, FillOrigin::Top, {-200, 25, 400, 25}},
      {FillMethod::Radial360, FillOrigin::Top, {-200, -50, 400, 100}},
  };
  for (const Case& c : cases) {
    bar.SetFillMethod(c.method);
    bar.SetFillOrigin(c.origin);
    ExpectRectNear(bar.FilledRect(r), c.expected);
  }
  float start = 0, sweep = 0;
  // Relies on the radial method and top origin left by the last case: 0.25 x 360 = 90 degrees,
  // negative for clockwise.
  bar.RadialArc(start, sweep);
  EXPECT_FLOAT_EQ(start, 90);
  EXPECT_FLOAT_EQ(sweep, -90);  // a quarter, clockwise from the top

  bar.SetShape(ImageShape::Circle);
  bar.SetPreserveAspect(true);
  // A circle that keeps its aspect takes the shorter side, 100, and is centred in the 400-wide
  // rect.
  ExpectRectNear(bar.ShapeRect(r), Rect(-50, -50, 100, 100));
}
