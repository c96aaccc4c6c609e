#pragma once
// Joystick: an on-screen stick. The behaviour sits on the stick's touch area (a RectTransform); its
// `background` is a child rectangle (the stick's ring) and `handle` a child of the background,
// anchored at the background's centre. One finger drives it at a time.
//
// Input: the finger's offset from the background centre divided by the background radius (half its
// size, in screen pixels), restricted to the axis options, is the raw input. Below deadZone it reads
// zero; beyond the rim it is cut to length 1. The handle sits at input x radius x handleRange.
// Snapping turns an axis into -1, 0 or 1: with both axes in use an axis reads 0 while the stick
// points within 22.5 degrees of the other axis (eight directions), else the sign of the input.
//
// Types: Fixed - the background stays put. Floating - the background appears at the press point and
// hides on release. Dynamic - as floating, and the background follows the finger once it drags
// beyond moveThreshold radii.
//
// Subclasses may override OnPointerDown / OnDrag / OnPointerUp / HandleInput and call the base.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"

enum class JoystickType { Fixed, Floating, Dynamic };
enum class AxisOptions { Both, Horizontal, Vertical };

class Joystick : public Behaviour,
                 public IPointerDownHandler,
                 public IDragHandler,
                 public IPointerUpHandler,
                 public IInitializePotentialDragHandler {
 public:
  explicit Joystick(JoystickType type = JoystickType::Fixed) : type_(type) {}

  RectTransform* background() const { return background_.get(); }
  void SetBackground(RectTransform* background);
  RectTransform* handle() const { return handle_.get(); }
  void SetHandle(RectTransform* handle);

  JoystickType joystickType() const { return type_; }
  float handleRange() const { return handleRange_; }
  void SetHandleRange(float range);  // at least 0
  float deadZone() const { return deadZone_; }
  void SetDeadZone(float deadZone);  // clamped to [0, 1]
  // Dynamic type: radii the finger may move before the background follows.
  float moveThreshold() const { return moveThreshold_; }
  void SetMoveThreshold(float threshold);  // at least 0
  AxisOptions axisOptions() const { return axisOptions_; }
  void SetAxisOptions(AxisOptions options) { axisOptions_ = options; }
  bool snapX() const { return snapX_; }
  void SetSnapX(bool snap) { snapX_ = snap; }
  bool snapY() const { return snapY_; }
  void SetSnapY(bool snap) { snapY_ = snap; }

  float Horizontal() const;
  float Vertical() const;
  Vector2 Direction() const { return {Horizontal(), Vertical()}; }
  // The input before snapping.
  const Vector2& input() const { return input_; }
  // The pointer driving the stick, -1 when none.
  int activePointer() const { return activePointer_; }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;

 protected:
  // Turns the raw input (its length in radii, its direction, the background radius in canvas
  // units) into `input_`: moves a dynamic background, applies the dead zone and the rim.
  virtual void HandleInput(float magnitude, Vector2 normalised, Vector2 radius);
  // Changes the type (VariableJoystick); the background is shown or hidden to suit.
  void SetType(JoystickType type);

  void OnStart() override;
  void OnDisable() override;

  Vector2 input_;

 private:
  float Snap(float value, bool horizontal) const;
  void PlaceBackgroundAt(const Vector2& screenPosition);
  void ShowBackground(bool show);
  void ResetInput();

  Ref<RectTransform> background_;
  Ref<RectTransform> handle_;
  JoystickType type_;
  float handleRange_ = 1.0f;
  float deadZone_ = 0.0f;
  float moveThreshold_ = 1.0f;
  AxisOptions axisOptions_ = AxisOptions::Both;
  bool snapX_ = false;
  bool snapY_ = false;
  int activePointer_ = -1;
  Vector2 fixedPosition_;  // the background's anchored position when the stick started
  bool fixedPositionKnown_ = false;
};

class FixedJoystick : public Joystick {
 public:
  FixedJoystick() : Joystick(JoystickType::Fixed) {}
};

class FloatingJoystick : public Joystick {
 public:
  FloatingJoystick() : Joystick(JoystickType::Floating) {}
};

class DynamicJoystick : public Joystick {
 public:
  DynamicJoystick() : Joystick(JoystickType::Dynamic) {}
};

// A joystick whose type can change while the game runs (a settings choice).
class VariableJoystick : public Joystick {
 public:
  explicit VariableJoystick(JoystickType type = JoystickType::Fixed) : Joystick(type) {}
  void SetMode(JoystickType type) { SetType(type); }
};
