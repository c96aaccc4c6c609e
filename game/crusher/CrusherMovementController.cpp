/*
 * Turns input events into heading and speed, then into motion. The event handlers rotate the
 * transform and set the accelerating flag, OnUpdate integrates that flag into a clamped speed, and
 * OnFixedUpdate moves the body along the current forward direction. Speed and heading are the only
 * link between input and physics.
 */
#include "game/crusher/CrusherMovementController.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "game/framework/events/EventController.h"

using Ovek_Framework::Events::EventController;
using Ovek_Framework::Events::ObservedEventType;
using Ovek_Framework::Events::Ovek_EventHandler;

void CrusherMovementController::OnStart() {
  currentMaxMovementSpeed = maxMovementSpeed;
  // The guard keeps a repeated start from registering the handlers twice.
  if (!listening_) {
    listening_ = true;
    using H = Ovek_EventHandler::HandlerType;
    EventController::AddListener(ObservedEventType::InputCommencing,
                                 H::Bind(this, &CrusherMovementController::OnInputCommencing));
    EventController::AddListener(ObservedEventType::InputStarted,
                                 H::Bind(this, &CrusherMovementController::OnInputStarted));
    EventController::AddListener(ObservedEventType::InputStopped,
                                 H::Bind(this, &CrusherMovementController::OnInputStopped));
  }
  rb = GetComponent<Rigidbody>();
}

void CrusherMovementController::ModifyMaxMovementSpeed(float factor) {
  // Scales the configured top speed, not the current one, so repeated calls do not compound: 3
  // with factor 0.5 stays 1.5.
  currentMaxMovementSpeed = maxMovementSpeed * factor;
}

Quaternion CrusherMovementController::HeadingOf(const Vector2& stick) {
  // Negating both axes and adding 180 gives degrees from 0 to 360 instead of -180 to 180. Stick
  // right (1, 0) gives -90 + 180 = 90.
  const float heading = std::atan2(-stick.x, -stick.y) * Mathf::Rad2Deg + 180.0f;
  return Quaternion::Euler(0.0f, heading, 0.0f);
}

void CrusherMovementController::OnInputCommencing(const std::any& arg) {
  // The pointer form of any_cast yields null for an empty or differently typed argument instead of
  // throwing.
  const auto* stick = std::any_cast<Vector2>(&arg);
  if (!stick) return;
  Transform& t = transform();
  // Turns by a fraction of the remaining angle: at rate 4 and a 0.02 s frame, 8 percent, so the
  // turn slows near the target.
  t.SetRotation(Quaternion::Slerp(t.rotation(), HeadingOf(*stick), turnSpeed * Time::deltaTime()));
}

void CrusherMovementController::OnInputStarted(const std::any&) { isAccelerating = true; }

void CrusherMovementController::OnInputStopped(const std::any&) { isAccelerating = false; }

void CrusherMovementController::OnUpdate() {
  const float step = isAccelerating ? 1.0f : -brakeFactor;
  // At the defaults, 0.01 per frame takes 300 frames to reach 3. The clamp stops braking at 0 and
  // also applies a lowered top speed.
  currentMovementSpeed =
      Mathf::Clamp(currentMovementSpeed + step * movementSpeedDelta, 0.0f, currentMaxMovementSpeed);
  OnMovementSpeedChanged.Raise(currentMovementSpeed);
}

void CrusherMovementController::OnFixedUpdate() {
  Rigidbody* body = rb.get();
  if (!body) return;
  body->MovePosition(body->position() +
                     transform().forward() * (currentMovementSpeed * Time::fixedDeltaTime()));
}
