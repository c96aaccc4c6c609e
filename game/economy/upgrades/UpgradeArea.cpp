/*
 * Turns trigger contacts and the level win into one bus event whose flag tells entry from exit.
 * The crusher stored on entry is kept after it leaves, because the win handler passes it on as the
 * target.
 */
#include "game/economy/upgrades/UpgradeArea.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/framework/events/EventController.h"
#include "game/framework/events/EventPayloads.h"

using Ovek_Framework::Events::EventController;
using Ovek_Framework::Events::ObservedEventType;
using Ovek_Framework::Events::Ovek_EventHandler;

void UpgradeArea::OnStart() {
  // Without this guard a second start would add the listener again, and one win would be announced
  // twice.
  if (listening_) return;
  listening_ = true;
  EventController::AddListener(ObservedEventType::LevelWon,
                               Ovek_EventHandler::HandlerType::Bind(this, &UpgradeArea::OnLevelWon));
}

// Runs whether or not a crusher is inside; the target is null when none has entered yet.
void UpgradeArea::OnLevelWon(const std::any& /*arg*/) { StopInteraction(_player.get()); }

void UpgradeArea::OnTriggerEnter(Collider& other) {
  CrusherMovementController* crusher = other.gameObject().GetComponent<CrusherMovementController>();
  if (!crusher) return;
  _player = crusher;
  Interact(crusher);
}

void UpgradeArea::OnTriggerExit(Collider& other) {
  CrusherMovementController* crusher = other.gameObject().GetComponent<CrusherMovementController>();
  if (!crusher) return;
  // Local listeners run first, then the bus, then the base notification.
  Exit.Raise();
  StopInteraction(crusher);
}

void UpgradeArea::Interact(CrusherMovementController* /*interactionTarget*/) { Announce(true); }

void UpgradeArea::StopInteraction(CrusherMovementController* interactionTarget) {
  Announce(false);
  InteractableAreaBase::StopInteraction(interactionTarget);
}

void UpgradeArea::Announce(bool hasEntered) {
  EventController::TriggerEvent(ObservedEventType::UpgradeAreaInteracted,
                                UpgradeAreaInteractedData(hasEntered, isCrusherUpgradeArea));
}
