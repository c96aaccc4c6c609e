/*
 * Derives a UI element's rectangle and local position from its anchors, pivot, anchored position
 * and size delta. The layout setters store their fields and end in Relayout, which writes the
 * results and passes a changed rectangle down to the children. Position changes made elsewhere
 * come back through OnWorldPoseChanged, which turns them into an anchored position and lays out
 * again. The screen queries read the stored rectangle and the world transform, without touching
 * the layout.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <vector>

#include "engine/math/Matrix4x4.h"

namespace {
// Exact comparison: the layout compares against the very values it stored.
bool SameXY(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y; }
constexpr float kScaledOut = 1e-6f;
}  // namespace

void RectTransform::SetAnchorMin(const Vector2& value) {
  anchorMin_ = value;
  Relayout();
}
void RectTransform::SetAnchorMax(const Vector2& value) {
  anchorMax_ = value;
  Relayout();
}
void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
  anchorMin_ = min;
  anchorMax_ = max;
  Relayout();
}
void RectTransform::SetPivot(const Vector2& value) {
  pivot_ = value;
  Relayout();
}
void RectTransform::SetAnchoredPosition(const Vector2& value) {
  anchoredPosition_ = value;
  Relayout();
}
void RectTransform::SetSizeDelta(const Vector2& value) {
  sizeDelta_ = value;
  Relayout();
}

Vector2 RectTransform::offsetMin() const {
  return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_);
}
Vector2 RectTransform::offsetMax() const {
  return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one - pivot_);
}
// Moves the lower-left corner and leaves the upper-right one in place, so size and pivot position
// must change together. With pivot 0.5, size 100 and anchored position 0, going from -50 to -30
// gives size 80 and position 10; the other corner is still 10 + 40 = 50.
void RectTransform::SetOffsetMin(const Vector2& value) {
  const Vector2 change = value - offsetMin();
  sizeDelta_ -= change;
  anchoredPosition_ += Vector2::Scale(change, Vector2::one - pivot_);
  Relayout();
}
void RectTransform::SetOffsetMax(const Vector2& value) {
  const Vector2 change = value - offsetMax();
  sizeDelta_ += change;
  anchoredPosition_ += Vector2::Scale(change, pivot_);
  Relayout();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = axis == Axis::Horizontal ? 0 : 1;
  // The anchors already supply this much length, so only the rest goes into the size delta: a
  // parent 400 wide with anchors 0.25 and 0.75 supplies 200, and asking for 300 stores 100.
  const float spread = parentRect().size()[i] * (anchorMax_[i] - anchorMin_[i]);
  sizeDelta_[i] = size - spread;
  Relayout();
}

Rect RectTransform::parentRect() const {
  if (const auto* p = dynamic_cast<const RectTransform*>(parent())) return p->rect();
  return Rect();
}

// The pivot picks a point between the two anchors. For a parent spanning -200 to 200 with anchors
// 0 and 0.5 and pivot 0.5, the fraction is 0.25 and the reference lies at -100.
Vector2 RectTransform::AnchorReference() const {
  const Rect p = parentRect();
  const Vector2 anchor = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
  return p.position() + Vector2::Scale(p.size(), anchor);
}

void RectTransform::Relayout() {
  const Vector2 size = Vector2::Scale(parentRect().size(), anchorMax_ - anchorMin_) + sizeDelta_;
  const Rect laidOut(-Vector2::Scale(pivot_, size), size);
  const bool rectChanged = laidOut != rect_;
  // Must be stored before the children are laid out, because they read it through parentRect().
  rect_ = laidOut;

  const Vector2 p = AnchorReference() + anchoredPosition_;
  appliedLocalPosition_ = Vector3(p.x, p.y, localPosition().z);
  layoutParent_ = parent();
  // Marks the coming position change as the layout's own, so OnWorldPoseChanged does not take it
  // for an outside move and call Relayout again.
  applying_ = true;
  // Set even when unchanged: version() must move whenever the rectangle did.
  SetLocalPosition(appliedLocalPosition_);
  applying_ = false;

  // Children depend on this rectangle's size and pivot offset, not on where it sits, so a pure
  // move ends the recursion here.
  if (!rectChanged) return;
  const std::vector<Transform*> children = this->children();
  for (Transform* child : children) {
    if (auto* rt = dynamic_cast<RectTransform*>(child)) rt->Relayout();
  }
}

void RectTransform::OnWorldPoseChanged() {
  if (applying_) return;
  const Vector3& local = localPosition();
  const bool parentChanged = parent() != layoutParent_;
  const bool moved = !SameXY(local, appliedLocalPosition_);
  appliedLocalPosition_.z = local.z;
  if (!parentChanged && !moved) return;  // an ancestor moved; the local layout still holds
  // The local position was set from outside (directly, through SetPosition or by a re-parent that
  // kept the world position): the anchored position follows it.
  if (moved) anchoredPosition_ = local.xy() - AnchorReference();
  // After a re-parent that left the local x and y alone, the anchored position is kept and the
  // element is placed afresh against the new parent's rectangle.
  Relayout();
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  const Rect r = rect_;
  return {TransformPoint(Vector3(r.xMin(), r.yMin(), 0.0f)),
          TransformPoint(Vector3(r.xMin(), r.yMax(), 0.0f)),
          TransformPoint(Vector3(r.xMax(), r.yMax(), 0.0f)),
          TransformPoint(Vector3(r.xMax(), r.yMin(), 0.0f))};
}

std::array<Vector2, 4> RectTransform::ScreenCorners() const {
  const std::array<Vector3, 4> world = GetWorldCorners();
  return {world[0].xy(), world[1].xy(), world[2].xy(), world[3].xy()};
}

// For a turned element this is larger than the element itself: a 100 by 100 square at 45 degrees
// has bounds about 141 wide.
Rect RectTransform::ScreenRect() const {
  const std::array<Vector2, 4> c = ScreenCorners();
  Vector2 lo = c[0];
  Vector2 hi = c[0];
  for (const Vector2& p : c) {
    lo = Vector2::Min(lo, p);
    hi = Vector2::Max(hi, p);
  }
  return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

bool RectTransform::IsScaledOut() const {
  const Vector3 s = lossyScale();
  // Absolute values, so a mirrored element with negative scale still counts as visible.
  return std::fabs(s.x) < kScaledOut || std::fabs(s.y) < kScaledOut;
}

bool RectTransform::ScreenPointToLocalPoint(const Vector2& screenPoint, Vector2& localPoint) const {
  if (IsScaledOut()) return false;
  // UI elements turn about z only, so the screen-plane part of the matrix is invertible on its own
  // (whatever the z scale).
  const Matrix4x4& m = localToWorldMatrix();
  const float a = m(0, 0), b = m(0, 1), c = m(1, 0), d = m(1, 1);
  const float det = a * d - b * c;
  // Written as a negated comparison so that a NaN determinant is rejected along with one near
  // zero.
  if (!(std::fabs(det) > 1e-12f)) return false;
  const float x = screenPoint.x - m(0, 3);
  const float y = screenPoint.y - m(1, 3);
  // Removes the translation, then applies the inverse of the 2x2 part. With a uniform scale of 2
  // and no turn, an x distance of 10 gives 2 * 10 / 4 = 5 local units.
  localPoint = Vector2((d * x - b * y) / det, (a * y - c * x) / det);
  return true;
}

bool RectTransform::ContainsScreenPoint(const Vector2& screenPoint) const {
  Vector2 local;
  return ScreenPointToLocalPoint(screenPoint, local) && rect_.Contains(local);
}
