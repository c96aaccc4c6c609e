/*
 * Forwards clicks from the object's Button to the event bus without a payload; with no Button on
 * the object nothing is subscribed, so nothing is raised.
 */
#include "game/economy/upgrades/UnlockBotButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/framework/events/EventController.h"

using Ovek_Framework::Events::EventController;
using Ovek_Framework::Events::ObservedEventType;

void UnlockBotButton::OnCreate() {
  if (Button* button = gameObject().GetComponent<Button>()) button->onClick.Subscribe(this, &UnlockBotButton::OnClick);
}

void UnlockBotButton::OnClick() { EventController::TriggerEvent(ObservedEventType::HelperBotUnlocked); }
