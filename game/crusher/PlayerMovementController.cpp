/*
 * Drives the vehicle's body from the stick on each physics step. The stick vector becomes a target
 * heading, the current heading turns toward it, and a separately ramped speed scales that heading
 * into the velocity. Without input the last heading stays the target while the speed brakes to
 * zero. The setters realign the stored headings so that the next step does not turn back to an old
 * one.
 */
#include "game/crusher/PlayerMovementController.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Joystick.h"

namespace {
constexpr float kNoDirection = 1e-10f;
}

void PlayerMovementController::OnCreate() {
  joystick = FindObjectOfType<Joystick>();
  rb = GetComponent<Rigidbody>();
}

void PlayerMovementController::OnStart() {
  currentMaxSpeed = maxSpeed;
  OnMaxSpeedChanged.Raise(maxSpeed);
}

void PlayerMovementController::TakeForwardAsHeading() {
  lastDirection = currentDirection = transform().forward();
}

void PlayerMovementController::ToggleMovement(bool value) {
  // Speed is not cleared here; the next physics step sees the flag and calls ResetMovement.
  isMoving = value;
  TakeForwardAsHeading();
}

void PlayerMovementController::SetRotation(const Vector3& forward) {
  transform().SetForward(forward);
  TakeForwardAsHeading();
}

void PlayerMovementController::SetMaxSpeed(float value) {
  // Overwrites the working limit too, so any temporary change to currentMaxSpeed is lost.
  maxSpeed = currentMaxSpeed = value;
  OnMaxSpeedChanged.Raise(value);
}

void PlayerMovementController::ResetMovement() {
  if (Rigidbody* body = rb.get()) body->SetVelocity(Vector3::zero);
  targetSpeed = currentSpeed = 0.0f;
  TakeForwardAsHeading();
}

void PlayerMovementController::OnFixedUpdate() {
  if (!isMoving) {
    OnSpeedChanged.Raise(0.0f);
    // Repeated on every step while movement is off, so velocity gained from outside is cleared
    // again.
    ResetMovement();
    return;
  }
  const float dt = Time::fixedDeltaTime();
  Vector3 stick;
  if (Joystick* stickControl = joystick.get()) {
    stick = Vector3(stickControl->Horizontal(), 0.0f, stickControl->Vertical());
  }
  const Vector3 wanted = Quaternion::Euler(rotationCorrection) * stick;
  const bool noInput = wanted.sqrMagnitude() < kNoDirection;
  targetDirection = wanted;
  if (noInput) {
    targetDirection = lastDirection;
  } else {
    lastDirection = targetDirection;
  }

  // The factor is a share of the remaining turn: with 5 and a step of 0.02 s, a tenth per step.
  currentDirection = Vector3::Slerp(currentDirection, targetDirection, turnTrajectoryFactor * dt);
  // Blending opposed headings can leave almost no length, which would give the velocity no
  // direction.
  if (currentDirection.sqrMagnitude() < kNoDirection) currentDirection = transform().forward();
  // The up tilt shapes the facing only; the stored heading stays level so that the velocity
  // below does not lift the body.
  transform().SetForward(currentDirection + Vector3::up);

  targetSpeed = noInput ? 0.0f : currentMaxSpeed;
  if (targetSpeed > 0.0f) {
    // At the target the speed holds; stepping down there would make it flicker every step.
    const float toward = currentSpeed < targetSpeed ? 1.0f : (currentSpeed > targetSpeed ? -1.0f : 0.0f);
    currentSpeed += movementSpeed * toward * dt;
    if (currentSpeed < 0.0f) currentSpeed = 0.0f;
    // Also applies a lowered limit at once: at speed 10 with the limit cut to 2, this step already
    // ends at 2.
    if (currentSpeed > currentMaxSpeed) currentSpeed = currentMaxSpeed;
  } else {
    currentSpeed -= movementSpeed * brakeFactor * dt;
    // Braking may overshoot: 0.3 less a step of 0.4 would be -0.1 and drive backwards.
    if (currentSpeed <= 0.0f) currentSpeed = 0.0f;
  }

  Rigidbody* body = rb.get();
  if (!body) {
    OnSpeedChanged.Raise(0.0f);
    return;
  }
  // Replaces the whole velocity, including whatever gravity or contacts had added.
  body->SetVelocity(currentSpeed > 0.0f ? currentDirection * currentSpeed : Vector3::zero);
  OnSpeedChanged.Raise(body->velocity().magnitude());
}
