#pragma once
// Slider: a value between minValue and maxValue, shown by a fill rectangle and a handle, set by
// pressing or dragging along the slider. The fill is stretched from the start side to the value
// (through its anchors); the handle is anchored at the value. Pressing or dragging maps the pointer
// onto the handle's parent rectangle (the slide area), else the fill's parent, else the slider's
// own rectangle.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  Event<float> onValueChanged;

  float minValue() const { return minValue_; }
  void SetMinValue(float value);
  float maxValue() const { return maxValue_; }
  void SetMaxValue(float value);
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool value);
  SliderDirection direction() const { return direction_; }
  void SetDirection(SliderDirection direction);

  float value() const { return value_; }
  // Clamped to the range (and rounded with wholeNumbers); raises onValueChanged when it changes.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  // The value as a fraction of the range, 0 when the range is empty.
  float normalizedValue() const;
  void SetNormalizedValue(float fraction);

  RectTransform* fillRect() const { return fillRect_.get(); }
  void SetFillRect(RectTransform* rect);
  RectTransform* handleRect() const { return handleRect_.get(); }
  void SetHandleRect(RectTransform* rect);

  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;

 protected:
  void OnEnable() override;

 private:
  float Constrain(float value) const;
  void Set(float value, bool notify);
  void UpdateVisuals();
  void SetFromPointer(const Vector2& screenPosition);
  bool reversed() const;
  int axis() const;  // 0 horizontal, 1 vertical

  Ref<RectTransform> fillRect_;
  Ref<RectTransform> handleRect_;
  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  float value_ = 0.0f;
  SliderDirection direction_ = SliderDirection::LeftToRight;
  bool wholeNumbers_ = false;
};
