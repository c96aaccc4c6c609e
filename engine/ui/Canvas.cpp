/*
 * Derives a scale factor from screen size, reference resolution and match, and fits the root
 * rectangle to the screen with it. The setters for these inputs ignore unusable values and
 * otherwise rerun ApplyLayout, as creation and reparenting do. While enabled, the canvas is
 * registered with the engine's UiScreen, which also supplies its first screen size.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"

namespace {
bool UsableSize(float width, float height) {
  return std::isfinite(width) && std::isfinite(height) && width > 0 && height > 0;
}
}  // namespace

float Canvas::ComputeScaleFactor(const Vector2& screenSize, const Vector2& referenceResolution,
                                 float matchWidthOrHeight) {
  if (!UsableSize(screenSize.x, screenSize.y) ||
      !UsableSize(referenceResolution.x, referenceResolution.y)) {
    return 1.0f;
  }
  const float match = std::isnan(matchWidthOrHeight) ? 0.5f : Mathf::Clamp01(matchWidthOrHeight);
  // Blending logarithms lets opposite ratios cancel: twice the width and half the height at match
  // 0.5 give 1, where a plain average would give 1.25.
  const float logWidth = std::log(screenSize.x / referenceResolution.x);
  const float logHeight = std::log(screenSize.y / referenceResolution.y);
  return std::exp(Mathf::LerpUnclamped(logWidth, logHeight, match));
}

void Canvas::SetScreenSize(float width, float height) {
  if (!UsableSize(width, height)) return;
  screenSize_ = Vector2(width, height);
  ApplyLayout();
}

void Canvas::SetReferenceResolution(const Vector2& resolution) {
  if (!UsableSize(resolution.x, resolution.y)) return;
  referenceResolution_ = resolution;
  ApplyLayout();
}

void Canvas::SetMatchWidthOrHeight(float match) {
  if (std::isnan(match)) return;
  match_ = Mathf::Clamp01(match);
  ApplyLayout();
}

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }

bool Canvas::isRootCanvas() const {
  for (const Transform* t = transform().parent(); t; t = t->parent()) {
    if (t->gameObject().GetComponent<Canvas>()) return false;
  }
  return true;
}

const Canvas& Canvas::rootCanvas() const {
  const Canvas* root = this;
  for (const Transform* t = transform().parent(); t; t = t->parent()) {
    // Keeps overwriting root on the way up, so the topmost canvas wins.
    if (const Canvas* c = t->gameObject().GetComponent<Canvas>()) root = c;
  }
  return *root;
}

void Canvas::OnCreate() {
  screenSize_ = engine().System<UiScreen>().screenSize();
  ApplyLayout();
}

void Canvas::OnEnable() { engine().System<UiScreen>().Add(*this); }

void Canvas::OnDisable() {
  // There may be no UiScreen any more, and then there is nothing to leave.
  if (UiScreen* screen = engine().FindSystem<UiScreen>()) screen->Remove(*this);
}

// Moving under or out of another canvas changes whether this one is a root.
void Canvas::OnTransformParentChanged() { ApplyLayout(); }

void Canvas::ApplyLayout() {
  // Nested canvases update their factor too; only the rectangle below is left alone.
  scaleFactor_ = ComputeScaleFactor(screenSize_, referenceResolution_, match_);
  RectTransform* root = rectTransform();
  if (!root || !isRootCanvas()) return;
  // The root rectangle covers the screen: centred on it, sized in canvas units, scaled to pixels.
  root->SetLocalScale(Vector3(scaleFactor_, scaleFactor_, 1.0f));
  root->SetAnchors(Vector2::zero, Vector2::zero);
  root->SetPivot(Vector2(0.5f, 0.5f));
  // A 540 x 960 screen at factor 0.5 gives 1080 x 1920 units, which the local scale shrinks back
  // to the screen's pixels. The size divides by the factor, but the position does not, because the
  // rectangle's own scale does not affect where its pivot lies.
  root->SetSizeDelta(screenSize_ / scaleFactor_);
  root->SetAnchoredPosition(screenSize_ * 0.5f);
}
