/*
 * Keeps the shape and fill settings of an image and works out the geometry to draw from them.
 * Setters count a change in the graphic's version, and unusable numbers leave the old value in
 * place. ShapeRect gives the area of the shape; FilledRect cuts that area for linear fills, while
 * RadialArc describes radial ones.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

void Image::SetShape(ImageShape shape) {
  if (shape_ == shape) return;
  shape_ = shape;
  MarkChanged();
}

void Image::SetCornerRadius(float radius) {
  if (std::isnan(radius)) return;
  cornerRadius_ = std::max(radius, 0.0f);
  MarkChanged();
}

void Image::SetRingThickness(float thickness) {
  // The negated test also turns away NaN, which fails every comparison.
  if (!(thickness > 0)) return;
  ringThickness_ = std::min(thickness, 1.0f);
  MarkChanged();
}

void Image::SetType(ImageType type) {
  if (type_ == type) return;
  type_ = type;
  MarkChanged();
}

void Image::SetFillMethod(FillMethod method) {
  if (fillMethod_ == method) return;
  fillMethod_ = method;
  MarkChanged();
}

void Image::SetFillOrigin(FillOrigin origin) {
  if (fillOrigin_ == origin) return;
  fillOrigin_ = origin;
  MarkChanged();
}

void Image::SetFillAmount(float amount) {
  if (std::isnan(amount)) return;
  // Clamped before the comparison, so 1.5 on a full image counts as no change.
  amount = Mathf::Clamp01(amount);
  if (amount == fillAmount_) return;
  fillAmount_ = amount;
  MarkChanged();
}

void Image::SetFillClockwise(bool clockwise) {
  if (fillClockwise_ == clockwise) return;
  fillClockwise_ = clockwise;
  MarkChanged();
}

void Image::SetPreserveAspect(bool value) {
  if (preserveAspect_ == value) return;
  preserveAspect_ = value;
  MarkChanged();
}

Rect Image::ShapeRect(const Rect& rect) const {
  if (!preserveAspect_) return rect;
  // A 200 x 80 rectangle gives an 80 x 80 square about the same centre.
  const float side = std::min(std::fabs(rect.width), std::fabs(rect.height));
  Rect square(0.0f, 0.0f, side, side);
  square.SetCenter(rect.center());
  return square;
}

Rect Image::FilledRect(const Rect& shapeRect) const {
  if (type_ != ImageType::Filled || fillMethod_ == FillMethod::Radial360) return shapeRect;
  Rect r = Rect::MinMaxRect(shapeRect.xMin(), shapeRect.yMin(), shapeRect.xMax(), shapeRect.yMax());
  if (fillMethod_ == FillMethod::Horizontal) {
    const float width = r.width * fillAmount_;
    // Must come before the width changes, since xMax() depends on it: from 0 to 200 with a fill of
    // 0.25, x becomes 150 and the width 50.
    if (fillOrigin_ == FillOrigin::Right) r.x = r.xMax() - width;
    r.width = width;
  } else {
    const float height = r.height * fillAmount_;
    if (fillOrigin_ == FillOrigin::Top) r.y = r.yMax() - height;
    r.height = height;
  }
  return r;
}

void Image::RadialArc(float& startDegrees, float& sweepDegrees) const {
  if (type_ != ImageType::Filled || fillMethod_ != FillMethod::Radial360) {
    startDegrees = 90.0f;
    sweepDegrees = -360.0f;
    return;
  }
  switch (fillOrigin_) {
    case FillOrigin::Right: startDegrees = 0.0f; break;
    case FillOrigin::Top: startDegrees = 90.0f; break;
    case FillOrigin::Left: startDegrees = 180.0f; break;
    case FillOrigin::Bottom: startDegrees = 270.0f; break;
  }
  // A clockwise quarter from Top starts at 90 and sweeps -90, ending at +x.
  sweepDegrees = 360.0f * fillAmount_ * (fillClockwise_ ? -1.0f : 1.0f);
}
