#pragma once
// EconomyConfig: the numbers of content/data/economy.json — the five upgrade tables (read by the
// economy's loader), the thresher's rewards and the car set's settings (content/cars/CrusherFleet.h).
//
//   {"crusherPowerUpgradeValueStorage": [{"data": 1, "price": 60}, ...], ... the other four tables,
//    "thresher": {"gemsForGoldUnit": 1, "depositReward": 10, "depositRewardGold": 1}}

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "content/cars/CrusherFleet.h"
#include "game/economy/EconomyData.h"

struct ThresherRewards {
  float gemsForGoldUnit = 2.0f;
  int32_t depositReward = 1;
  int32_t depositRewardGold = 1;
};

struct EconomyConfig {
  UpgradeTables tables;
  ThresherRewards thresher;
  cars::CrusherFleetSettings fleet;

  // The table row `level` of a stat table, clamped to the table; `fallback` without rows.
  static float DataAt(const UpgradeValueStorage* table, int32_t level, float fallback);
};

std::optional<EconomyConfig> EconomyConfigFromJson(const nlohmann::ordered_json& json, std::string* error = nullptr);
// content/data/economy.json.
std::optional<EconomyConfig> LoadEconomyConfig(std::string* error = nullptr);
