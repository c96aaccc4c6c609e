#pragma once
// GameJoystick: the on-screen stick as the game uses it, in any of the engine's variants (fixed,
// floating, dynamic; SetMode switches at run time like the variable stick). It publishes the
// finger on the bus: InputStarted when the stick takes a press, InputCommencing with the stick
// vector on every physics step while the vector is not zero and input is active, InputStopped
// when the driving finger lifts. On LevelWon it hides its background, lets go of the finger
// (input zero, handle centred) and raises InputStopped.

#include <any>

#include "engine/ui/Joystick.h"

class GameJoystick : public Joystick {
 public:
  explicit GameJoystick(JoystickType type = JoystickType::Fixed) : Joystick(type) {}

  // Gates InputCommencing only; true at construction.
  bool isActive = true;

  void ToggleInput(bool value) { isActive = value; }
  void SetMode(JoystickType type) { SetType(type); }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;

 protected:
  void OnStart() override;
  void OnFixedUpdate() override;
  // A stick switched off under a finger lets go of it, so the car is not left accelerating.
  void OnDisable() override;

 private:
  void OnLevelWon(const std::any& arg);
  void LetGo();

  bool listening_ = false;
};
