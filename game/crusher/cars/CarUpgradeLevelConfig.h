#pragma once
// CarUpgradeLevelConfig: the crusher-range level from which each car model is shown, in car order
// (ascending). Read from data as {"newCarUnlockLevels": [0, 3, 6]} (or the bare list); the reader
// never throws: a malformed value gives nullopt with `error` saying what.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct CarUpgradeLevelConfig {
  std::vector<int32_t> newCarUnlockLevels;

  // The last car whose unlock level is at most upgradeLevel; 0 when there is none.
  int32_t GetCarLevel(int32_t upgradeLevel) const;
};

std::optional<CarUpgradeLevelConfig> CarUpgradeLevelConfigFromJson(const nlohmann::ordered_json& config,
                                                                   std::string* error = nullptr);
