#pragma once
// JoystickDriver: holds an on-screen joystick the way a thumb would. Each frame the owner says which
// stick vector it wants (x right, y up, length up to 1); the driver presses inside the joystick's
// area, drags to the matching offset from the press point and lets go when the wanted vector is
// zero. Keyboard sticks and the autopilot use it, so every stick movement goes through the same
// pointer path as a player's finger.

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Joystick.h"

class JoystickDriver {
 public:
  // `pointerId` should differ from the mouse (0) and the fingers (1, 2, ...).
  explicit JoystickDriver(Engine& engine, int pointerId = 90) : engine_(engine), pointerId_(pointerId) {}

  // Queues the pointer events that bring the stick to `stick` in the next input phase.
  void Hold(Vector2 stick);
  void Release();
  bool pressing() const { return pressing_; }

 private:
  Joystick* FindJoystick();

  Engine& engine_;
  int pointerId_;
  Ref<Joystick> joystick_;
  bool pressing_ = false;
  Vector2 pressPoint_;
  float radius_ = 0;
};
