#pragma once
// Payload records of bus events, copied by value into the event's payload.

#include <cstdint>

struct LevelWonData {
  bool wonViaNextDayButton = false;

  LevelWonData() = default;
  explicit LevelWonData(bool _wonViaNextDayButton) : wonViaNextDayButton(_wonViaNextDayButton) {}
};

struct QuarryLevelClearedData {
  int32_t currentDepth = 0;             // the layer that has just been opened
  int32_t oldCountDesctroyedBlock = 0;  // blocks of the layer that has just been cleared

  QuarryLevelClearedData() = default;
  QuarryLevelClearedData(int32_t _currentDepth, int32_t countDesctroyedBlock)
      : currentDepth(_currentDepth), oldCountDesctroyedBlock(countDesctroyedBlock) {}
};

struct UpgradeAreaInteractedData {
  bool hasEntered = false;  // true on entering, false on leaving (or when the level is won)
  bool isCrusherUpgradeArea = false;

  UpgradeAreaInteractedData() = default;
  UpgradeAreaInteractedData(bool _hasEntered, bool _isCrusherUpgradeArea)
      : hasEntered(_hasEntered), isCrusherUpgradeArea(_isCrusherUpgradeArea) {}
};

struct DepositAreaInteractedData {
  bool isFull = false;

  DepositAreaInteractedData() = default;
  explicit DepositAreaInteractedData(bool _isFull) : isFull(_isFull) {}
};
