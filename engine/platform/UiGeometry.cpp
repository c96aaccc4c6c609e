/*
 * Converts UI draw items into a flat triangle list, six vertices to a quad. Build sends each item
 * to AddImage or AddText by its graphic's type; both work in the units of the element's rectangle,
 * map the points to the screen through RectToScreen and append with PushQuad. Shape and fill
 * parameters are repeated on every vertex, so differently shaped images and texts can share one
 * draw call. Vertices are appended in item order, which later decides what covers what.
 */
#include "engine/platform/UiGeometry.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/platform/TextLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// Maps points of an element's rectangle (its own units) onto its screen quad.
class RectToScreen {
 public:
  // Corners run bottom-left, top-left, top-right, bottom-right. Three of them define the mapping,
  // and the top-right one is taken to complete the parallelogram.
  RectToScreen(const Rect& rect, const std::array<Vector2, 4>& corners)
      : rect_(rect),
        origin_(corners[0]),
        alongX_(corners[3] - corners[0]),
        alongY_(corners[1] - corners[0]) {}
  bool valid() const { return rect_.width != 0.0f && rect_.height != 0.0f; }
  Vector2 operator()(float x, float y) const {
    // Position as a share of the rectangle: with x = 10 and width 20, a point at 15 gives u =
    // 0.25. This divides by the size, so callers check valid() first.
    const float u = (x - rect_.x) / rect_.width;
    const float v = (y - rect_.y) / rect_.height;
    return origin_ + alongX_ * u + alongY_ * v;
  }

 private:
  Rect rect_;
  Vector2 origin_, alongX_, alongY_;
};

struct QuadStyle {
  Color color;
  float shape[4];
  float fill[4];
};

// Two triangles; `local` gives the per-corner local values (bottom-left, top-left, top-right,
// bottom-right, like the positions).
void PushQuad(const std::array<Vector2, 4>& screen, const std::array<Vector2, 4>& local,
              const QuadStyle& style, std::vector<UiVertex>& out) {
  // Both triangles share the diagonal from corner 0 to corner 2. Vertices are written out in full
  // because the list is drawn without an index buffer.
  for (int corner : {0, 1, 2, 0, 2, 3}) {
    UiVertex v{};
    v.x = screen[corner].x;
    v.y = screen[corner].y;
    v.localX = local[corner].x;
    v.localY = local[corner].y;
    v.r = style.color.r;
    v.g = style.color.g;
    v.b = style.color.b;
    v.a = style.color.a;
    for (int i = 0; i < 4; ++i) {
      v.shape[i] = style.shape[i];
      v.fill[i] = style.fill[i];
    }
    out.push_back(v);
  }
}

// These values go into shape[0] and have to agree with the modes listed at UiVertex; 4 is taken by
// text.
float ShapeMode(ImageShape shape) {
  switch (shape) {
    case ImageShape::Rectangle: return 0.0f;
    case ImageShape::RoundedRectangle: return 1.0f;
    case ImageShape::Circle: return 2.0f;
    case ImageShape::Ring: return 3.0f;
  }
  return 0.0f;
}

TextAlignX AlignX(TextAnchor anchor) {
  const float h = Text::HorizontalPlacement(anchor);
  // Comparing against 0.25 and 0.75 sorts placements of 0, 0.5 and 1 into left, centre and right
  // without testing floats for equality.
  return h < 0.25f ? TextAlignX::Left : h > 0.75f ? TextAlignX::Right : TextAlignX::Center;
}

TextAlignY AlignY(TextAnchor anchor) {
  const float v = Text::VerticalPlacement(anchor);
  return v < 0.25f ? TextAlignY::Bottom : v > 0.75f ? TextAlignY::Top : TextAlignY::Middle;
}

}  // namespace

int UiGeometryBuilder::Build(const std::vector<UiDrawItem>& items, std::vector<UiVertex>& out) {
  int quads = 0;
  for (const UiDrawItem& item : items) {
    // Fully transparent items are dropped here, so they cost no vertices and do not count as
    // quads.
    if (!item.graphic || !item.rectTransform || item.color.a <= 0.0f) continue;
    if (const auto* image = dynamic_cast<const Image*>(item.graphic)) {
      quads += AddImage(item, *image, out);
    } else if (const auto* text = dynamic_cast<const Text*>(item.graphic)) {
      quads += AddText(item, *text, out);
    }
  }
  return quads;
}

int UiGeometryBuilder::AddImage(const UiDrawItem& item, const Image& image,
                                std::vector<UiVertex>& out) {
  const Rect rect = item.rectTransform->rect();
  const RectToScreen toScreen(rect, item.corners);
  if (!toScreen.valid()) return 0;
  const Rect shapeRect = image.ShapeRect(rect);
  // Linear fills draw the filled share of the shape; the outline stays that of the whole shape.
  const Rect drawn = image.FilledRect(shapeRect);
  if (drawn.width <= 0.0f || drawn.height <= 0.0f) return 0;

  QuadStyle style{
      item.color,
      {ShapeMode(image.shape()), shapeRect.width * 0.5f, shapeRect.height * 0.5f,
       image.shape() == ImageShape::Ring ? image.ringThickness() : image.cornerRadius()},
      {0, 0, 0, 0}};
  if (image.type() == ImageType::Filled && image.fillMethod() == FillMethod::Radial360) {
    float start = 0.0f, sweep = 360.0f;
    image.RadialArc(start, sweep);
    // An empty arc draws nothing, while a full turn leaves fill[0] at 0 and is drawn as a plain
    // shape. In between, the sweep keeps its sign, which carries the direction: -90 degrees
    // becomes about -1.571 radians.
    if (sweep == 0.0f) return 0;
    if (std::fabs(sweep) < 360.0f) {
      style.fill[0] = 1.0f;
      style.fill[1] = start * Mathf::Deg2Rad;
      style.fill[2] = sweep * Mathf::Deg2Rad;
    }
  }
  // Local positions are measured from the centre of the whole shape, not of the drawn part. If
  // only the left half of a 100 unit wide shape is drawn, local x runs from -50 to 0, so the
  // outline is still cut as for the full shape.
  const Vector2 centre = shapeRect.center();
  const std::array<Vector2, 4> local = {
      Vector2(drawn.xMin(), drawn.yMin()), Vector2(drawn.xMin(), drawn.yMax()),
      Vector2(drawn.xMax(), drawn.yMax()), Vector2(drawn.xMax(), drawn.yMin())};
  std::array<Vector2, 4> screen, fromCentre;
  for (int i = 0; i < 4; ++i) {
    screen[i] = toScreen(local[i].x, local[i].y);
    fromCentre[i] = local[i] - centre;
  }
  PushQuad(screen, fromCentre, style, out);
  return 1;
}

int UiGeometryBuilder::AddText(const UiDrawItem& item, const Text& text,
                               std::vector<UiVertex>& out) {
  if (text.text().empty()) return 0;
  const Rect rect = item.rectTransform->rect();
  const RectToScreen toScreen(rect, item.corners);
  if (!toScreen.valid()) return 0;
  TextStyle style;
  style.size = static_cast<float>(text.fontSize());
  style.font = text.bold() ? FontStyle::Bold : FontStyle::Regular;
  style.alignX = AlignX(text.alignment());
  style.alignY = AlignY(text.alignment());
  const TextLayoutResult layout = LayoutText(atlas_, text.text(), style, rect.width, rect.height);
  // Mode 4 marks the quad as text, for which the local values pushed below are atlas coordinates
  // instead of distances from a centre.
  const QuadStyle quadStyle{item.color, {4, 0, 0, 0}, {0, 0, 0, 0}};
  for (const TextQuad& q : layout.quads) {
    // Layout positions start at the box's bottom-left corner, so the rectangle's own origin is
    // added before mapping to the screen.
    const float x0 = rect.x + q.x0, x1 = rect.x + q.x1;
    const float y0 = rect.y + q.y0, y1 = rect.y + q.y1;
    PushQuad({toScreen(x0, y0), toScreen(x0, y1), toScreen(x1, y1), toScreen(x1, y0)},
             {Vector2(q.u0, q.v0), Vector2(q.u0, q.v1), Vector2(q.u1, q.v1), Vector2(q.u1, q.v0)},
             quadStyle, out);
  }
  return static_cast<int>(layout.quads.size());
}
