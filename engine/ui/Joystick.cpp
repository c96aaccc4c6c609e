/*
 * Turns one finger's drag into a stick vector. A press claims the pointer, places a floating or
 * dynamic background and runs OnDrag at once; OnDrag computes the raw input, lets HandleInput
 * shape it and then moves the handle. Events from other pointers are ignored until release,
 * disabling or a type change calls ResetInput. Horizontal and Vertical apply snapping only when
 * read, so input_ keeps its analogue value.
 */
#include "engine/ui/Joystick.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

void Joystick::SetBackground(RectTransform* background) {
  background_ = background;
  // The position stored for the former background doesn't fit the new one, so it is read again at
  // start or at the next type change.
  fixedPositionKnown_ = false;
  // Given after the stick started: a floating or dynamic background waits hidden for a press.
  if (isStarted() && type_ != JoystickType::Fixed) ShowBackground(false);
}

void Joystick::SetHandle(RectTransform* handle) { handle_ = handle; }

void Joystick::SetHandleRange(float range) {
  if (!std::isnan(range)) handleRange_ = std::max(range, 0.0f);
}

void Joystick::SetDeadZone(float deadZone) {
  if (!std::isnan(deadZone)) deadZone_ = Mathf::Clamp01(std::fabs(deadZone));
}

void Joystick::SetMoveThreshold(float threshold) {
  if (!std::isnan(threshold)) moveThreshold_ = std::max(threshold, 0.0f);
}

float Joystick::Horizontal() const { return snapX_ ? Snap(input_.x, true) : input_.x; }
float Joystick::Vertical() const { return snapY_ ? Snap(input_.y, false) : input_.y; }

// The angle is measured from straight up, 0 to 180 degrees. Input (0.3, 0.9) lies about 18 degrees
// from up, so the horizontal axis reads 0 and the vertical one 1. With a single axis in use the
// angle is not consulted.
float Joystick::Snap(float value, bool horizontal) const {
  if (value == 0.0f) return 0.0f;
  if (axisOptions_ == AxisOptions::Both) {
    // Eight directions: an axis reads 0 while the stick is within 22.5 degrees of the other axis.
    const float angle = Vector2::Angle(input_, Vector2::up);
    if (horizontal && (angle < 22.5f || angle > 157.5f)) return 0.0f;
    if (!horizontal && angle > 67.5f && angle < 112.5f) return 0.0f;
  }
  return value > 0 ? 1.0f : -1.0f;
}

void Joystick::OnStart() {
  if (RectTransform* bg = background_.get(); bg && !fixedPositionKnown_) {
    // Remembered before presses move the background, so that SetType can put it back for Fixed.
    fixedPosition_ = bg->anchoredPosition();
    fixedPositionKnown_ = true;
  }
  if (type_ != JoystickType::Fixed) ShowBackground(false);
}

void Joystick::SetType(JoystickType type) {
  // Lets go of a finger still on the stick; its further drags are ignored until a new press.
  ResetInput();
  type_ = type;
  RectTransform* bg = background_.get();
  if (!bg) return;
  if (!fixedPositionKnown_) {
    fixedPosition_ = bg->anchoredPosition();
    fixedPositionKnown_ = true;
  }
  if (type == JoystickType::Fixed) {
    bg->SetAnchoredPosition(fixedPosition_);
    ShowBackground(true);
  } else {
    ShowBackground(false);
  }
}

void Joystick::OnPointerDown(PointerEventData& eventData) {
  if (activePointer_ != -1 && activePointer_ != eventData.pointerId) return;  // one finger at a time
  if (!background_.get()) return;
  // Set before OnDrag is called below, which ignores any pointer but the active one.
  activePointer_ = eventData.pointerId;
  if (type_ != JoystickType::Fixed) {
    PlaceBackgroundAt(eventData.position);
    ShowBackground(true);
  }
  OnDrag(eventData);
}

void Joystick::OnDrag(PointerEventData& eventData) {
  RectTransform* bg = background_.get();
  if (eventData.pointerId != activePointer_ || !bg) return;
  Vector2 local;
  // Working in the background's local space keeps the result independent of its scale and place on
  // screen.
  if (!bg->ScreenPointToLocalPoint(eventData.position, local)) return;
  const Rect area = bg->rect();
  const Vector2 radius = area.size() * 0.5f;
  // Guards the divisions below against an empty rectangle.
  if (!(radius.x > 0 && radius.y > 0)) return;
  const Vector2 offset = local - area.center();
  input_ = Vector2(offset.x / radius.x, offset.y / radius.y);
  if (axisOptions_ == AxisOptions::Horizontal) input_.y = 0.0f;
  if (axisOptions_ == AxisOptions::Vertical) input_.x = 0.0f;
  // Runs after the axis restriction, so movement along an unused axis neither leaves the dead zone
  // nor drags the background. It may change input_, which is why the handle is placed afterwards.
  HandleInput(input_.magnitude(), input_.normalized(), radius);
  if (RectTransform* h = handle_.get()) {
    h->SetAnchoredPosition(Vector2::Scale(input_, radius) * handleRange_);
  }
}

void Joystick::HandleInput(float magnitude, Vector2 normalised, Vector2 radius) {
  // With a threshold of 1, a radius of 100 and a magnitude of 1.5, an unscaled background moves 50
  // units towards the finger, which brings the finger back to the rim.
  if (type_ == JoystickType::Dynamic && magnitude > moveThreshold_) {
    if (RectTransform* bg = background_.get()) {
      // Follow the finger by the part of the drag beyond the threshold (background units, turned
      // into the parent's units by the background's own scale).
      const Vector2 beyond = Vector2::Scale(normalised * (magnitude - moveThreshold_), radius);
      const Vector3& scale = bg->localScale();
      bg->SetAnchoredPosition(bg->anchoredPosition() + Vector2::Scale(beyond, scale.xy()));
    }
  }
  // Input outside the dead zone is not rescaled: with a dead zone of 0.2 it jumps from 0 to 0.2.
  if (magnitude < deadZone_) {
    input_ = Vector2::zero;
  } else if (magnitude > 1.0f) {
    input_ = normalised;
  }
}

void Joystick::OnPointerUp(PointerEventData& eventData) {
  if (eventData.pointerId != activePointer_) return;
  ResetInput();
  if (type_ != JoystickType::Fixed) ShowBackground(false);
}

void Joystick::OnInitializePotentialDrag(PointerEventData& eventData) {
  // Makes dragging start at once, so small movements reach the stick without first covering the
  // drag threshold.
  eventData.useDragThreshold = false;
}

void Joystick::OnDisable() {
  ResetInput();
  if (type_ != JoystickType::Fixed) ShowBackground(false);
}

void Joystick::PlaceBackgroundAt(const Vector2& screenPosition) {
  RectTransform* bg = background_.get();
  // Move the background so that its centre (not necessarily its pivot) lands on the point.
  const Vector3 centre = bg->TransformPoint(Vector3(bg->rect().center()));
  // Moving the pivot by the gap between point and centre shifts the centre by the same amount; z
  // stays as it was.
  const Vector3 pivot = bg->position();
  bg->SetPosition(Vector3(screenPosition.x + pivot.x - centre.x, screenPosition.y + pivot.y - centre.y,
                          pivot.z));
}

void Joystick::ShowBackground(bool show) {
  if (RectTransform* bg = background_.get()) bg->gameObject().SetActive(show);
}

void Joystick::ResetInput() {
  input_ = Vector2::zero;
  activePointer_ = -1;
  if (RectTransform* h = handle_.get()) h->SetAnchoredPosition(Vector2::zero);
}
