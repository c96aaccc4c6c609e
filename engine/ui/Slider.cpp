/*
 * Holds a constrained value and mirrors it in the anchors of a fill and a handle. Value changes go
 * through Set, which constrains, stores, updates the visuals and then notifies. Changing the range
 * or the whole-number mode runs the current value through Set again, so it can raise
 * onValueChanged too. Pointer input takes the same path after being converted from a screen point
 * to a fraction of the slide area.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

// Sorting the bounds lets a range with minimum above maximum work: with 10 and 0, a value of 12
// becomes 10.
float Slider::Constrain(float value) const {
  const float lo = Mathf::Min(minValue_, maxValue_);
  const float hi = Mathf::Max(minValue_, maxValue_);
  if (wholeNumbers_) value = Mathf::Round(value);
  return Mathf::Clamp(value, lo, hi);
}

void Slider::Set(float value, bool notify) {
  // NaN compares unequal to everything, so letting it in would make each later Set look like a
  // change.
  if (std::isnan(value)) return;
  const float constrained = Constrain(value);
  const bool changed = constrained != value_;
  value_ = constrained;
  // Value and visuals are both current before listeners run, so a handler that reads the slider
  // sees the new state.
  UpdateVisuals();
  if (changed && notify) onValueChanged.Raise(value_);
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::SetMinValue(float value) {
  if (std::isnan(value)) return;
  minValue_ = wholeNumbers_ ? Mathf::Round(value) : value;
  Set(value_, true);
}

void Slider::SetMaxValue(float value) {
  if (std::isnan(value)) return;
  maxValue_ = wholeNumbers_ ? Mathf::Round(value) : value;
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool value) {
  wholeNumbers_ = value;
  if (value) {
    // Rounding the bounds as well keeps the clamp in Constrain from bringing back a fractional
    // value.
    minValue_ = Mathf::Round(minValue_);
    maxValue_ = Mathf::Round(maxValue_);
  }
  Set(value_, true);
}

void Slider::SetDirection(SliderDirection direction) {
  direction_ = direction;
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  if (Mathf::Approximately(minValue_, maxValue_)) return 0.0f;
  return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float fraction) {
  if (std::isnan(fraction)) return;
  // Interpolating from minimum to maximum also handles a descending range. With whole numbers on 0
  // to 10, a fraction of 0.26 gives 2.6 and is stored as 3.
  SetValue(Mathf::LerpUnclamped(minValue_, maxValue_, Mathf::Clamp01(fraction)));
}

void Slider::SetFillRect(RectTransform* rect) {
  fillRect_ = rect;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
  handleRect_ = rect;
  UpdateVisuals();
}

bool Slider::reversed() const {
  return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
}

int Slider::axis() const {
  return direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft ? 0 : 1;
}

void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  const int i = axis();
  if (RectTransform* fill = fillRect_.get()) {
    Vector2 min = Vector2::zero;
    Vector2 max = Vector2::one;
    if (reversed()) {
      // At 0.3 the fill spans 0.7 to 1 along the axis when reversed and 0 to 0.3 otherwise; across
      // the axis it keeps the full 0 to 1.
      min[i] = 1.0f - n;
    } else {
      max[i] = n;
    }
    fill->SetAnchors(min, max);
  }
  if (RectTransform* handle = handleRect_.get()) {
    Vector2 min = Vector2::zero;
    Vector2 max = Vector2::one;
    // Equal anchors add no length along the axis, so the handle's size there comes from its size
    // delta alone.
    min[i] = max[i] = reversed() ? 1.0f - n : n;
    handle->SetAnchors(min, max);
  }
}

void Slider::SetFromPointer(const Vector2& screenPosition) {
  // The slide area: where the handle or fill moves, else the slider itself.
  RectTransform* area = nullptr;
  if (RectTransform* handle = handleRect_.get()) area = dynamic_cast<RectTransform*>(handle->parent());
  if (!area) {
    if (RectTransform* fill = fillRect_.get()) area = dynamic_cast<RectTransform*>(fill->parent());
  }
  if (!area) area = dynamic_cast<RectTransform*>(&transform());
  if (!area) return;
  Vector2 local;
  if (!area->ScreenPointToLocalPoint(screenPosition, local)) return;
  const int i = axis();
  const Rect r = area->rect();
  const float length = r.size()[i];
  if (!(length > 0)) return;
  // In an area from -100 to 100, a local 50 gives 150 / 200 = 0.75, or 0.25 when reversed. Points
  // beyond the ends are clamped, so a drag past the slider holds the end value.
  float t = Mathf::Clamp01((local[i] - r.min()[i]) / length);
  if (reversed()) t = 1.0f - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
  // The base class counts the pointer first, even when the control is not interactable, so its
  // count still matches the later up event.
  Selectable::OnPointerDown(eventData);
  if (eventData.button != PointerButton::Left || !isLive() || !IsInteractable()) return;
  SetFromPointer(eventData.position);
}

void Slider::OnDrag(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left || !isLive() || !IsInteractable()) return;
  SetFromPointer(eventData.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
  eventData.useDragThreshold = false;
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Brings the value and the anchors in line with the current range without raising
  // onValueChanged.
  Set(value_, false);
}
