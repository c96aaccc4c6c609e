#pragma once
// Graphic: a visible UI element (image or text) on a RectTransform. Its colour is the one game code
// and tweens set; the tint is set by a Selectable's transition (normal, highlighted, pressed,
// disabled) and multiplies the colour when drawn. version() changes whenever anything that affects
// the drawing changes, so a renderer can rebuild only what changed.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
 public:
  const Color& color() const { return color_; }
  void SetColor(const Color& color);
  const Color& tint() const { return tint_; }
  void SetTint(const Color& tint);
  // colour x tint, before canvas groups.
  Color tintedColor() const { return color_ * tint_; }

  // Whether pointer raycasts can hit this graphic.
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool value) { raycastTarget_ = value; }

  uint32_t version() const { return version_; }

  // The object's RectTransform; null if the object was made with a plain Transform.
  RectTransform* rectTransform() const;
  // The nearest canvas on this object or above it; null when the graphic is on no canvas.
  Canvas* canvas() const;

 protected:
  explicit Graphic(bool raycastTargetByDefault = true) : raycastTarget_(raycastTargetByDefault) {}
  void MarkChanged() { ++version_; }
  void OnEnable() override { MarkChanged(); }
  void OnDisable() override { MarkChanged(); }

 private:
  Color color_ = Color::white;
  Color tint_ = Color::white;
  uint32_t version_ = 1;
  bool raycastTarget_;
};
