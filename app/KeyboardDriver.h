#pragma once
// KeyboardDriver: the direction keys of the window hold the on-screen joystick.

#include "app/PlayerDriver.h"
#include "engine/platform/Window.h"
#include "engine/ui/JoystickDriver.h"

class KeyboardDriver : public PlayerDriver {
 public:
  KeyboardDriver(Engine& engine, const Window& window) : window_(window), stick_(engine) {}
  void BeforeFrame() override { stick_.Hold(window_.keyboardStick()); }

 private:
  const Window& window_;
  JoystickDriver stick_;
};
