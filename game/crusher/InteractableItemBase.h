#pragma once
// InteractableItemBase: something that is worked on over time (a dirt block). The item owns its
// interaction routine: started by a grinder with an interval and a grinding level, it tries one
// interaction at once and then one per interval. Stopping it from outside starts a cooldown of the
// item's own interactionInterval, during which a new routine waits before its first attempt.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Multicast.h"
#include "engine/core/Routine.h"

class InteractableItemBase;

// Raised with the item an interaction has destroyed.
using DesctructedHandler = Multicast<InteractableItemBase*>;

class InteractableItemBase : public Behaviour {
 public:
  ~InteractableItemBase() override = default;

  // Public multicast field: owners combine their handlers into it directly.
  DesctructedHandler Desctructed;

  // ---- scene setting (Timing) ----
  // The cooldown that starts whenever the routine is stopped from outside, in seconds.
  float interactionInterval = 0.75f;

  // Game time before which a newly started routine does not interact.
  float nextInteractionTime = 0.0f;

  // Raised after an interaction that destroyed the item.
  Event<> OnSuccessfulInteractionTick;
  // Raised by the concrete item when it takes itself out of play.
  Event<> OnItemDisabled;

  bool IsDestructed() const { return _isDestructed; }
  void SetIsDestructed(bool value) { _isDestructed = value; }
  int32_t Id() const { return _id; }
  void SetId(int32_t value) { _id = value; }
  int32_t InteractionTargetLevel() const { return interactionTargetLevel_; }

  // Starts the routine unless one runs already (which keeps its own interval and level).
  void StartInteractionCoroutine(float interactionInterval, int32_t interactionLevel);
  // Stops the routine if one runs.
  void StopInteractionCoroutine();
  bool HasRunningInteraction() const { return interactionCoroutine.IsRunning(); }

  // Starts the routine and records it; its first step runs inside this call.
  virtual void StartInteractionCoroutine_Internal(float interactionInterval,
                                                  int32_t interactionLevel);
  // Stops the routine and starts the cooldown (now + interactionInterval).
  virtual void StopInteractionCoroutine_Internal();
  // Takes the item out of play after a destroying attempt; the base only raises OnItemDisabled.
  virtual void TryDisableSelf();
  // One attempt at grinding level `levelPlayer`; true when it destroyed the item.
  virtual bool TryInteract(int32_t levelPlayer) = 0;

  // Drops every subscriber of OnItemDisabled.
  void ResetDisableEvent() { OnItemDisabled.Clear(); }

  // Developer tool: asks the item generator for one gem at the item's position.
  void GeneratePickupItem();

 protected:
  void SetInteractionTargetLevel(int32_t value) { interactionTargetLevel_ = value; }

  RoutineHandle interactionCoroutine;

 private:
  Routine InteractionRoutine(float interactionInterval, int32_t interactionLevel);

  bool _isDestructed = false;
  int32_t _id = 0;
  int32_t interactionTargetLevel_ = 0;
};
