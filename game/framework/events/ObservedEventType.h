#pragma once
// The kinds of events on the global bus.

#include <cstdint>

namespace Ovek_Framework::Events {

enum class ObservedEventType : int32_t {
  InputStarted = 0,
  InputCommencing = 1,
  InputStopped = 2,
  UpgradeAreaInteracted = 3,
  HelperBotUnlocked = 4,
  QuarryLevelCleared = 5,
  LevelWon = 6,
  LevelStarted = 7,
  InsufficientLevelInteractionCommenced = 8,
  DepositAreaInteracted = 9,
  UnpickedItemsProcessed = 10,
  BlockDestroyed = 11,
  LevelProgressChanged = 12,
  RemainingBlockPointActivated = 13,
};

}  // namespace Ovek_Framework::Events
