#pragma once
// The upgradeable stats and the currencies.

#include <cstdint>

enum class GameStatType : int32_t {
  CrusherPower = 0,
  CrusherRange = 1,
  CrusherCapacity = 2,
  BotQuantity = 3,
  BotSpeed = 4,
};

enum class CurrencyType : int32_t {
  Gold = 0,
  GoldBar = 1,
};
