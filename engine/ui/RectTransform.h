#pragma once
// RectTransform: the transform of a UI element, laid out as a rectangle inside its parent's
// rectangle.
//
// The anchors (anchorMin, anchorMax) are fractions of the parent rectangle; the element's corners
// sit at the anchor points plus the offsets, so equal anchors give a fixed-size element and spread
// anchors stretch with the parent. anchoredPosition is the pivot's offset from the anchor reference
// point, sizeDelta is the element's size minus the anchor spread. rect() is the element's rectangle
// in its own units, relative to its pivot.
//
// The transform's local position is derived from the layout (x, y = the pivot in the parent's
// rectangle space, whose origin is the parent's pivot) and localScale / localRotation apply around
// the pivot. Under a Canvas the world space of the hierarchy is the screen in pixels (origin
// bottom-left, y up), so position() is the pivot in screen pixels and SetPosition places the pivot
// at a screen point (the anchored position follows). Setting the local position directly, or
// re-parenting with worldPositionStays, updates anchoredPosition the same way.
//
// Whenever an element's rectangle changes (size, anchors, pivot, or its parent's rectangle), its
// RectTransform children lay themselves out again at once.

#include <array>

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal, Vertical };

  RectTransform() = default;

  const Vector2& anchorMin() const { return anchorMin_; }
  void SetAnchorMin(const Vector2& value);
  const Vector2& anchorMax() const { return anchorMax_; }
  void SetAnchorMax(const Vector2& value);
  void SetAnchors(const Vector2& min, const Vector2& max);
  const Vector2& pivot() const { return pivot_; }
  void SetPivot(const Vector2& value);
  const Vector2& anchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(const Vector2& value);
  const Vector2& sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(const Vector2& value);

  // Lower-left and upper-right corners relative to the anchors.
  Vector2 offsetMin() const;
  void SetOffsetMin(const Vector2& value);
  Vector2 offsetMax() const;
  void SetOffsetMax(const Vector2& value);
  // Makes the rectangle `size` long along `axis` without touching the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // The element's rectangle in its own units, relative to its pivot.
  Rect rect() const { return rect_; }
  // The parent's rectangle (empty at the origin when the parent is not a RectTransform).
  Rect parentRect() const;

  // Corners in world space (screen pixels under a Canvas): bottom-left, top-left, top-right,
  // bottom-right.
  std::array<Vector3, 4> GetWorldCorners() const;
  std::array<Vector2, 4> ScreenCorners() const;
  // The screen-aligned bounds of the corners.
  Rect ScreenRect() const;
  // True when the element or an ancestor has a zero x or y scale (nothing of it can be seen).
  bool IsScaledOut() const;
  // The screen point in the element's own units (relative to its pivot); false when the element is
  // scaled out and no such point exists.
  bool ScreenPointToLocalPoint(const Vector2& screenPoint, Vector2& localPoint) const;
  bool ContainsScreenPoint(const Vector2& screenPoint) const;

 protected:
  void OnWorldPoseChanged() override;

 private:
  // The pivot's place in the parent's rectangle space with a zero anchored position.
  Vector2 AnchorReference() const;
  // Applies the layout: sets the local position from the anchored position, recomputes rect() and
  // lays out the children when it changed.
  void Relayout();

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_;
  Vector2 sizeDelta_{100.0f, 100.0f};
  Rect rect_{-50.0f, -50.0f, 100.0f, 100.0f};
  Vector3 appliedLocalPosition_;             // the local position the layout last set
  const Transform* layoutParent_ = nullptr;  // the parent the layout was computed for (compared only)
  bool applying_ = false;
};
