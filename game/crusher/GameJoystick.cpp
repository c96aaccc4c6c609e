/*
 * Wraps the engine stick's pointer callbacks and adds a bus event to each change of the driving
 * finger. The base class tracks the finger, so the handlers read activePointer() before calling it
 * to learn what the call changed. A won level ends the hold from code, by the same release a
 * lifted finger takes.
 */
#include "game/crusher/GameJoystick.h"

#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/events/EventController.h"

using Ovek_Framework::Events::EventController;
using Ovek_Framework::Events::ObservedEventType;
using Ovek_Framework::Events::Ovek_EventHandler;

namespace {
constexpr float kNoInput = 1e-10f;
}

void GameJoystick::OnStart() {
  Joystick::OnStart();
  // A repeated start must not bind the handler twice, or one LevelWon would be handled twice.
  if (listening_) return;
  listening_ = true;
  EventController::AddListener(ObservedEventType::LevelWon,
                               Ovek_EventHandler::HandlerType::Bind(this, &GameJoystick::OnLevelWon));
}

void GameJoystick::OnPointerDown(PointerEventData& eventData) {
  const bool wasHeld = activePointer() != -1;
  Joystick::OnPointerDown(eventData);
  // Only a press the stick took (one finger at a time) counts.
  if (wasHeld || activePointer() != eventData.pointerId) return;
  EventController::TriggerEvent(ObservedEventType::InputStarted);
}

void GameJoystick::OnPointerUp(PointerEventData& eventData) {
  // A second finger lifting leaves the stick alone, because only the driving pointer may release
  // it.
  if (eventData.pointerId != activePointer()) return;
  Joystick::OnPointerUp(eventData);
  input_ = Vector2::zero;
  if (RectTransform* h = handle()) h->SetAnchoredPosition(Vector2::zero);
  EventController::TriggerEvent(ObservedEventType::InputStopped);
}

void GameJoystick::OnFixedUpdate() {
  // The threshold applies to the squared length, so vectors shorter than 1e-5 count as no input.
  if (input_.sqrMagnitude() < kNoInput || !isActive) return;
  EventController::TriggerEvent(ObservedEventType::InputCommencing, std::any(input_));
}

void GameJoystick::OnDisable() {
  const bool held = activePointer() != -1;
  Joystick::OnDisable();
  if (held) EventController::TriggerEvent(ObservedEventType::InputStopped);
}

void GameJoystick::LetGo() {
  if (activePointer() != -1) {
    PointerEventData release;
    release.pointerId = activePointer();
    // Calls the base version directly, so no InputStopped goes out here; OnLevelWon raises it once
    // itself, even when no finger was down.
    Joystick::OnPointerUp(release);
  }
  input_ = Vector2::zero;
  if (RectTransform* h = handle()) h->SetAnchoredPosition(Vector2::zero);
}

void GameJoystick::OnLevelWon(const std::any&) {
  if (RectTransform* bg = background()) bg->gameObject().SetActive(false);
  LetGo();
  EventController::TriggerEvent(ObservedEventType::InputStopped);
}
