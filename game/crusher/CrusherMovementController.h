#pragma once
// CrusherMovementController: drives a crusher car from the joystick's bus events. While the stick
// is held the car turns smoothly toward the stick direction on every InputCommencing and speeds up
// by movementSpeedDelta per frame; after release it brakes by brakeFactor times that step per
// frame (the steps are per frame, not scaled by frame time). Every physics step it moves its
// rigid body forward by the current speed. Grinding lowers its top speed (ModifyMaxMovementSpeed).
//
// The bus handlers are registered on the first frame and never removed; they keep working while
// the car's object is inactive, while speed and motion run only on the active car.

#include <any>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"

class Rigidbody;

class CrusherMovementController : public Behaviour {
 public:
  // ---- scene settings ----
  float movementSpeedDelta = 0.01f;  // speed change per frame while accelerating
  float maxMovementSpeed = 3.0f;     // top speed, units per second
  float turnSpeed = 4.0f;            // rotation smoothing rate
  float brakeFactor = 1.0f;          // multiplier of the per-frame step after release

  // Raised every frame with the current speed.
  Event<float> OnMovementSpeedChanged;

  float MaxMovementSpeed() const { return maxMovementSpeed; }
  // The top speed in force becomes maxMovementSpeed x factor; a faster car is cut down to it on
  // the next frame.
  void ModifyMaxMovementSpeed(float factor);

  float CurrentMovementSpeed() const { return currentMovementSpeed; }
  float CurrentMaxMovementSpeed() const { return currentMaxMovementSpeed; }
  bool IsAccelerating() const { return isAccelerating; }

  // The heading a stick vector asks for: stick up faces world +Z, stick right +X.
  static Quaternion HeadingOf(const Vector2& stick);

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnFixedUpdate() override;

 private:
  void OnInputCommencing(const std::any& arg);
  void OnInputStarted(const std::any& arg);
  void OnInputStopped(const std::any& arg);

  float currentMovementSpeed = 0.0f;
  float currentMaxMovementSpeed = 0.0f;
  bool isAccelerating = false;
  bool listening_ = false;
  Ref<Rigidbody> rb;
};
