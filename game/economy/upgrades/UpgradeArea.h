#pragma once
// UpgradeArea: a trigger pad on the service strip. The player's crusher driving in announces
// UpgradeAreaInteracted with hasEntered true on the bus (the UI opens the upgrade panel); driving
// out, or winning the level, announces it with hasEntered false. Only colliders whose object
// carries a CrusherMovementController count.

#include <any>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/crusher/CrusherMovementController.h"
#include "game/crusher/InteractableAreaBase.h"

class Collider;

class UpgradeArea : public Ovek_Framework::InteractableAreaBase<CrusherMovementController> {
 public:
  // Raised when a crusher leaves the area, before the bus hears of it.
  Event<> Exit;

  // ---- scene setting ----
  // Copied into every UpgradeAreaInteractedData the area raises: crusher pad or bot pad.
  bool isCrusherUpgradeArea = true;

  // Announces the entry; the base notification is not raised.
  void Interact(CrusherMovementController* interactionTarget) override;
  // Announces the exit, then raises the base notification.
  void StopInteraction(CrusherMovementController* interactionTarget) override;

  // The crusher that entered last (none before the first entry).
  CrusherMovementController* Player() const { return _player.get(); }

 protected:
  void OnStart() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  void OnLevelWon(const std::any& arg);
  void Announce(bool hasEntered);

  bool _isGameEnd = false;  // kept with the area's record; no behaviour reads it
  Ref<CrusherMovementController> _player;
  bool listening_ = false;
};
