#pragma once
// PlayerMovementController: a self-contained mover that reads the scene's joystick directly and
// drives its rigid body's velocity: the heading eases toward the stick direction (turned by
// rotationCorrection from screen to world), the speed accelerates toward the top speed while the
// stick is off-centre and brakes to rest when it is released. All of it runs per physics step.

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class Joystick;
class Rigidbody;

class PlayerMovementController : public Behaviour {
 public:
  // ---- scene settings ----
  float movementSpeed = 1.0f;         // acceleration, units per second per second
  float turnTrajectoryFactor = 2.0f;  // heading smoothing rate per second
  float brakeFactor = 2.0f;           // multiplier of movementSpeed while braking
  float maxSpeed = 2.0f;

  Event<float> OnSpeedChanged;
  Event<float> OnMaxSpeedChanged;

  float MovementSpeed() const { return movementSpeed; }
  float MaxSpeed() const { return maxSpeed; }
  float CurrentMaxSpeed() const { return currentMaxSpeed; }
  float CurrentSpeed() const { return currentSpeed; }
  bool IsMoving() const { return isMoving; }
  const Vector3& CurrentDirection() const { return currentDirection; }
  const Vector3& TargetDirection() const { return targetDirection; }

  // Both also take the object's forward axis as the current and last heading.
  void ToggleMovement(bool value);
  void SetRotation(const Vector3& forward);
  // Euler degrees turning stick directions into world directions.
  void SetRotationCorrection(const Vector3& value) { rotationCorrection = value; }
  // Sets the top speed and the one in force; raises OnMaxSpeedChanged.
  void SetMaxSpeed(float value);
  // Sets the top speed in force only.
  void ModifyMaxSpeed(float value) { currentMaxSpeed = value; }
  // At rest, facing the object's forward axis.
  void ResetMovement();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnFixedUpdate() override;

 private:
  void TakeForwardAsHeading();

  bool isMoving = true;
  Vector3 rotationCorrection;
  Vector3 targetDirection;
  Vector3 currentDirection;
  Vector3 lastDirection;
  float targetSpeed = 0.0f;
  float currentSpeed = 0.0f;
  float currentMaxSpeed = 0.0f;
  Ref<Joystick> joystick;
  Ref<Rigidbody> rb;
};
