/*
 * Colour and tint setters that raise the version only on a real change, so setting the same value
 * every frame causes no redraw. The two lookups search afresh on each call, so their results
 * follow changes in the hierarchy.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {
// Exact: a tween's small steps must each count as a change.
bool Same(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
}  // namespace

void Graphic::SetColor(const Color& color) {
  if (Same(color, color_)) return;
  color_ = color;
  MarkChanged();
}

void Graphic::SetTint(const Color& tint) {
  if (Same(tint, tint_)) return;
  tint_ = tint;
  MarkChanged();
}

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(true); }
