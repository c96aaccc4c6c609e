/*
 * Turns a wanted stick vector into queued pointer events. The first usable Hold looks up the
 * joystick, fixes the press point and drag radius, then queues a press and a move. Later calls
 * only queue moves around that same point until Release queues the up event, so both values stay
 * constant for a whole hold.
 */
#include "engine/ui/JoystickDriver.h"

#include <algorithm>

#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"

Joystick* JoystickDriver::FindJoystick() {
  Joystick* joystick = joystick_.get();
  if (!joystick || !joystick->isActiveAndEnabled()) {
    joystick = engine_.FindObjectOfType<Joystick>();
    joystick_ = joystick;
  }
  return joystick && joystick->isActiveAndEnabled() ? joystick : nullptr;
}

void JoystickDriver::Hold(Vector2 stick) {
  if (stick.sqrMagnitude() < 1e-6f) {
    Release();
    return;
  }
  if (stick.sqrMagnitude() > 1) stick = stick.normalized();
  Joystick* joystick = FindJoystick();
  if (!joystick) {
    Release();
    return;
  }
  if (!pressing_) {
    auto* area = dynamic_cast<RectTransform*>(&joystick->transform());
    RectTransform* background = joystick->background();
    if (!area || !background) return;
    // A fixed stick is grabbed at its knob; the others appear wherever the thumb lands in their area.
    pressPoint_ = joystick->joystickType() == JoystickType::Fixed ? background->ScreenRect().center()
                                                                  : area->ScreenRect().center();
    // Full deflection in screen pixels: a background 200 px wide with a handle range of 1 gives
    // 100, so stick (0.5, 0) drags 50 px right.
    radius_ = std::max(background->ScreenRect().width * 0.5f, 1.0f) * std::max(joystick->handleRange(), 0.01f);
    ui::Press(engine_, pressPoint_, pointerId_);
    pressing_ = true;
  }
  ui::MoveTo(engine_, pressPoint_ + stick * radius_, pointerId_);
}

void JoystickDriver::Release() {
  if (!pressing_) return;
  ui::Release(engine_, pressPoint_, pointerId_);
  pressing_ = false;
}
