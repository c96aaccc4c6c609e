/*
 * Makes tweens on UI elements by wrapping a property's getter and setter in a FunctionAccess and
 * handing it to On. On creates the core, limits it to the components in its mask and ties it to
 * the element's life token. Shortcuts for part of a value reuse the accessor of the whole value
 * with a narrower mask.
 */
#include "engine/tween/UiTweens.h"

#include "engine/tween/internal/TweenFactory.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {
// The accessors hold a plain pointer: the tween targets the element, and a tween never reads or
// writes after its target died.
template <class T>
Tween On(Object& element, FunctionAccess<T> access, const Vector4& end, float duration,
         uint8_t mask = kMaskAll) {
  TweenerCore& core = MakeTweener(std::move(access), end, duration);
  core.mask = mask;
  // The core checks this token before each step and kills itself silently once the element is
  // dead, which keeps the raw pointer in the accessor from being used afterwards.
  core.target = element.lifeToken();
  return Tween(core);
}

FunctionAccess<Color> GraphicColor(Graphic* g) {
  return {[g] { return g->color(); }, [g](Color c) { g->SetColor(c); }};
}

FunctionAccess<Vector2> AnchoredPosition(RectTransform* r) {
  return {[r] { return r->anchoredPosition(); }, [r](Vector2 p) { r->SetAnchoredPosition(p); }};
}
}  // namespace

Tween DoColor(Graphic& graphic, const Color& end, float duration) {
  return On(graphic, GraphicColor(&graphic), Pack(end), duration);
}

Tween DoFade(Graphic& graphic, float alpha, float duration) {
  // Alpha travels in w, so the zeros for red, green and blue are placeholders that kMaskW keeps
  // from being written.
  return On(graphic, GraphicColor(&graphic), {0, 0, 0, alpha}, duration, kMaskW);
}

Tween DoFade(CanvasGroup& group, float alpha, float duration) {
  CanvasGroup* g = &group;
  return On(group, FunctionAccess<float>{[g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }},
            Pack(alpha), duration);
}

Tween DoFillAmount(Image& image, float end, float duration) {
  Image* i = &image;
  return On(image,
            FunctionAccess<float>{[i] { return i->fillAmount(); }, [i](float f) { i->SetFillAmount(f); }},
            Pack(end), duration);
}

Tween DoAnchorPos(RectTransform& rect, const Vector2& end, float duration) {
  return On(rect, AnchoredPosition(&rect), Pack(end), duration);
}

Tween DoAnchorPosX(RectTransform& rect, float end, float duration) {
  // Only x is written and y is read back at each write, so this can run alongside DoAnchorPosY on
  // the same element.
  return On(rect, AnchoredPosition(&rect), {end, 0, 0, 0}, duration, kMaskX);
}

Tween DoAnchorPosY(RectTransform& rect, float end, float duration) {
  return On(rect, AnchoredPosition(&rect), {0, end, 0, 0}, duration, kMaskY);
}
