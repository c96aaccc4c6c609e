#include <cmath>

#include "engine/ui/RectTransform.h"
#include "tests/ui/UiTestSupport.h"

class UiRectTransform : public UiTest {};

// Each element is laid out directly under the canvas; expected rectangles are in screen pixels.
TEST_F(UiRectTransform, AnchorsPivotsAndOffsetsPlaceTheRectangle) {
  struct Case {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;  // at 1080 x 1920, scale 1
  };
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {970, 1850, 100, 50}},
      {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20, 1040, 1880}},
      {"stretched across, moved up", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 100}, {0, 100},
       {0, 1010, 1080, 100}},
      {"pivot top-left at the centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 100},
       {540, 860, 100, 100}},
      {"stretched with an off-centre pivot", {0, 0}, {1, 0}, {0, 0}, {30, 40}, {-60, 80},
       {30, 40, 1020, 80}},
  };
  Canvas& canvas = MakeCanvas();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& go = engine().CreateObjectWith<RectTransform>(c.name, canvas.rectTransform());
    auto& rt = static_cast<RectTransform&>(go.transform());
    rt.SetAnchors(c.anchorMin, c.anchorMax);
    rt.SetPivot(c.pivot);
    rt.SetSizeDelta(c.sizeDelta);
    rt.SetAnchoredPosition(c.anchoredPosition);
    ExpectRectNear(rt.ScreenRect(), c.expected);
    // rect() is the same rectangle in the element's own units, relative to its pivot.
    const Rect local = rt.rect();
    ExpectVecNear(local.size(), c.expected.size());
    ExpectVecNear(local.position(), -Vector2::Scale(c.pivot, c.expected.size()));
    // position() is the pivot in screen pixels.
    const Vector2 pivotOnScreen = c.expected.position() + Vector2::Scale(c.pivot, c.expected.size());
    ExpectVecNear(rt.position().xy(), pivotOnScreen);
  }
}

TEST_F(UiRectTransform, CanvasScaleMapsCanvasUnitsToScreenPixels) {
  struct Case {
    Vector2 screen;
    float scale;
  };
  for (const Case& c : {Case{{1080, 1920}, 1.0f}, Case{{540, 960}, 0.5f}}) {
    SCOPED_TRACE(c.scale);
    Canvas& canvas = MakeCanvas(c.screen);
    ASSERT_NEAR(canvas.scaleFactor(), c.scale, 1e-5f);
    RectTransform& root = *canvas.rectTransform();
    ExpectRectNear(root.ScreenRect(), Rect(0, 0, c.screen.x, c.screen.y));
    ExpectVecNear(root.rect().size(), Canvas::kReferenceResolution);

    // A 200 x 100 button 40 units in from the top-right corner, and a bar stretched along the bottom.
    RectTransform& button = MakeRect("Button", root, {-40, -40}, {200, 100}, {1, 1}, {1, 1});
    ExpectRectNear(button.ScreenRect(),
                   Rect((1080 - 40 - 200) * c.scale, (1920 - 40 - 100) * c.scale, 200 * c.scale,
                        100 * c.scale));
    RectTransform& bar = MakeRect("Bar", root, {0, 0}, {0, 150}, {0, 0}, {0.5f, 0});
    bar.SetAnchorMax({1, 0});
    ExpectRectNear(bar.ScreenRect(), Rect(0, 0, c.screen.x, 150 * c.scale));
    engine().DestroyImmediate(&canvas.gameObject());
  }
}

TEST_F(UiRectTransform, LocalScaleAppliesAroundThePivotAndDownTheHierarchy) {
  Canvas& canvas = MakeCanvas();
  RectTransform& panel = MakeRect("Panel", *canvas.rectTransform(), {0, 0}, {400, 400});
  RectTransform& child = MakeRect("Child", panel, {100, 0}, {100, 100});
  ExpectRectNear(child.ScreenRect(), Rect(590, 910, 100, 100));

  panel.SetLocalScale(Vector3(2, 0.5f, 1));  // about the panel's pivot, the screen centre
  ExpectRectNear(panel.ScreenRect(), Rect(140, 860, 800, 200));
  ExpectRectNear(child.ScreenRect(), Rect(540 + 2 * 50, 960 - 25 * 0.5f * 2, 200, 50));

  // A pivot at the element's left edge keeps that edge in place while it grows.
  child.SetPivot({0, 0.5f});
  const float leftEdge = child.ScreenRect().x;
  child.SetLocalScale(Vector3(3, 1, 1));
  EXPECT_NEAR(child.ScreenRect().x, leftEdge, 1e-3f);
  EXPECT_NEAR(child.ScreenRect().width, 600, 1e-3f);
}

TEST_F(UiRectTransform, StretchedChildrenFollowTheirParentsSizeAndTheScreen) {
  Canvas& canvas = MakeCanvas({1080, 1920});
  RectTransform& root = *canvas.rectTransform();
  RectTransform& panel = MakeRect("Panel", root, {0, 0}, {0, 0}, {0, 0});
  panel.SetAnchors({0, 0}, {1, 1});  // the whole screen
  RectTransform& header = MakeRect("Header", panel, {0, 0}, {-20, 200}, {0, 1}, {0.5f, 1});
  header.SetAnchorMax({1, 1});  // across the top, 10 units in on both sides
  RectTransform& corner = MakeRect("Corner", header, {-5, 0}, {50, 50}, {1, 0.5f}, {1, 0.5f});
  ExpectRectNear(header.ScreenRect(), Rect(10, 1720, 1060, 200));
  ExpectRectNear(corner.ScreenRect(), Rect(1015, 1795, 50, 50));

  // A taller phone: the scale blends width and height, the layout follows the new root at once.
  engine().System<UiScreen>().SetScreenSize(1080, 2400);
  const float s = canvas.scaleFactor();
  EXPECT_NEAR(s, std::sqrt(2400.0f / 1920.0f), 1e-5f);
  const float width = 1080 / s;
  const float height = 2400 / s;
  ExpectRectNear(root.rect(), Rect(-width / 2, -height / 2, width, height), 1e-2f);
  ExpectRectNear(header.ScreenRect(), Rect(10 * s, 2400 - 200 * s, 1080 - 20 * s, 200 * s), 1e-2f);
  ExpectRectNear(corner.ScreenRect(),
                 Rect(1080 - 15 * s - 50 * s, 2400 - 100 * s - 25 * s, 50 * s, 50 * s), 1e-2f);

  // The parent's own size change reaches the grandchild too.
  header.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 400);
  EXPECT_NEAR(header.rect().height, 400, 1e-3f);
  EXPECT_NEAR(corner.ScreenRect().center().y, 2400 - 200 * s, 1e-2f);
}

TEST_F(UiRectTransform, ScreenPositionsAndReparentingKeepTheAnchoredPositionInStep) {
  Canvas& canvas = MakeCanvas({540, 960});
  RectTransform& root = *canvas.rectTransform();
  RectTransform& panel = MakeRect("Panel", root, {200, 300}, {400, 400}, {0, 0}, {0, 0});
  RectTransform& marker = MakeRect("Marker", panel, {0, 0}, {20, 20});

  // Placing the pivot at a screen point sets the anchored position that puts it there.
  marker.SetPosition(Vector3(300, 500, 0));
  ExpectVecNear(marker.position().xy(), {300, 500});
  // Panel spans screen (100, 150)-(300, 350); its centre (the marker's anchor) is at (200, 250).
  ExpectVecNear(marker.anchoredPosition(), {(300 - 200) * 2.0f, (500 - 250) * 2.0f});

  // Moving to the root keeping the world position: the anchored position is now against the root.
  marker.SetParent(&root, true);
  ExpectVecNear(marker.position().xy(), {300, 500});
  ExpectVecNear(marker.anchoredPosition(), {(300 - 270) * 2.0f, (500 - 480) * 2.0f});
  // ...and the layout holds it there when the screen changes.
  engine().System<UiScreen>().SetScreenSize(1080, 1920);
  ExpectVecNear(marker.position().xy(), {540 + 60, 960 + 40});

  // Without keeping the world position the anchored position is kept instead.
  marker.SetParent(&panel, false);
  ExpectVecNear(marker.anchoredPosition(), {60, 40});
  ExpectVecNear(marker.position().xy(), {200 + 200 + 60, 300 + 200 + 40});

  // Offsets are the corners relative to the anchors; setting one moves only that side.
  marker.SetOffsetMin({-50, -50});
  ExpectVecNear(marker.offsetMax(), {70, 50});
  ExpectRectNear(marker.ScreenRect(), Rect(400 - 50, 500 - 50, 120, 100));
}

TEST_F(UiRectTransform, RotatedAndScaledOutElementsMapScreenPointsExactly) {
  Canvas& canvas = MakeCanvas();
  RectTransform& bar = MakeRect("Bar", *canvas.rectTransform(), {0, 0}, {400, 40});
  bar.SetLocalEulerAngles(Vector3(0, 0, 90));  // now standing upright
  EXPECT_TRUE(bar.ContainsScreenPoint({540, 960 + 150}));
  EXPECT_FALSE(bar.ContainsScreenPoint({540 + 150, 960}));
  ExpectRectNear(bar.ScreenRect(), Rect(520, 760, 40, 400), 1e-2f);
  Vector2 local;
  ASSERT_TRUE(bar.ScreenPointToLocalPoint({540, 960 + 150}, local));
  ExpectVecNear(local, {150, 0}, 1e-2f);

  bar.SetLocalScale(Vector3(1, 0, 1));
  EXPECT_TRUE(bar.IsScaledOut());
  EXPECT_FALSE(bar.ScreenPointToLocalPoint({540, 960}, local));
  EXPECT_FALSE(bar.ContainsScreenPoint({540, 960}));
}

TEST_F(UiRectTransform, VersionMovesWhenOnlyTheSizeChanges) {
  Canvas& canvas = MakeCanvas();
  RectTransform& box = MakeRect("Box", *canvas.rectTransform(), {0, 0}, {100, 100}, {0, 0}, {0, 0});
  const uint32_t before = box.version();
  box.SetSizeDelta({300, 100});  // pivot at the corner: the pivot does not move
  EXPECT_NE(box.version(), before);
  ExpectVecNear(box.position().xy(), {0, 0});
}
