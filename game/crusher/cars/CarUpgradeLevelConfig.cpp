/*
 * Turns a list of unlock levels, read from JSON, into a choice of car index. The reader checks the
 * container first and then each entry, and the first failure ends it without a partial result.
 */
#include "game/crusher/cars/CarUpgradeLevelConfig.h"

#include <limits>

int32_t CarUpgradeLevelConfig::GetCarLevel(int32_t upgradeLevel) const {
  // Searches from the end, so the highest unlocked car wins. With levels 0, 3, 6, an upgrade level
  // of 4 fails 6, passes 3 and gives car 1. An empty list skips the loop and gives 0.
  for (size_t i = newCarUnlockLevels.size(); i-- > 0;) {
    if (newCarUnlockLevels[i] <= upgradeLevel) return static_cast<int32_t>(i);
  }
  return 0;
}

std::optional<CarUpgradeLevelConfig> CarUpgradeLevelConfigFromJson(const nlohmann::ordered_json& config,
                                                                   std::string* error) {
  auto fail = [error](std::string message) -> std::optional<CarUpgradeLevelConfig> {
    if (error) *error = std::move(message);
    return std::nullopt;
  };
  const nlohmann::ordered_json* levels = &config;
  if (config.is_object()) {
    const auto it = config.find("newCarUnlockLevels");
    if (it == config.end()) return fail("car unlock levels: no \"newCarUnlockLevels\"");
    levels = &*it;
  }
  if (!levels->is_array()) return fail("car unlock levels: not a list");
  CarUpgradeLevelConfig result;
  for (size_t i = 0; i < levels->size(); ++i) {
    const auto& level = (*levels)[i];
    // The integer test must stay first: get would throw on a string or an object.
    if (!level.is_number_integer() || level.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
        level.get<int64_t>() > std::numeric_limits<int32_t>::max()) {
      return fail("car unlock levels: entry " + std::to_string(i) + " is not a 32-bit integer");
    }
    result.newCarUnlockLevels.push_back(static_cast<int32_t>(level.get<int64_t>()));
  }
  return result;
}
