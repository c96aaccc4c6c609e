/*
 * Turns the economy JSON into one EconomyConfig. The upgrade tables are read first, then the fleet
 * settings, then the optional thresher object, and the first failure ends the read with a message.
 * LoadEconomyConfig fetches the document and puts the file name before such a message, while
 * DataAt serves lookups in a table that is already loaded.
 */
#include "content/EconomyConfig.h"

#include <algorithm>

#include "content/ContentData.h"

using Json = nlohmann::ordered_json;

namespace {
constexpr const char* kEconomyFile = "economy.json";

std::optional<EconomyConfig> Fail(std::string* error, const std::string& message) {
  if (error) *error = message;
  return std::nullopt;
}
}  // namespace

float EconomyConfig::DataAt(const UpgradeValueStorage* table, int32_t level, float fallback) {
  if (!table || table->elements.empty()) return fallback;
  // The clamp runs in 64 bits before the cast, so with five rows level 7 reads row 4 and level -1
  // reads row 0.
  const size_t row = static_cast<size_t>(std::clamp<int64_t>(level, 0, static_cast<int64_t>(table->elements.size()) - 1));
  return table->elements[row].data;
}

std::optional<EconomyConfig> EconomyConfigFromJson(const Json& json, std::string* error) {
  std::string why;
  std::optional<UpgradeTables> tables = UpgradeTablesFromJson(json, &why);
  if (!tables) return Fail(error, why);
  EconomyConfig config;
  config.tables = std::move(*tables);
  std::optional<cars::CrusherFleetSettings> fleet = cars::CrusherFleetSettingsFromJson(json, &why);
  if (!fleet) return Fail(error, why);
  config.fleet = std::move(*fleet);

  const auto thresher = json.find("thresher");
  // A document without a thresher is valid and keeps the defaults of ThresherRewards.
  if (thresher == json.end()) return config;
  if (!thresher->is_object()) return Fail(error, "thresher must be an object");
  if (const auto it = thresher->find("gemsForGoldUnit"); it != thresher->end()) {
    if (!it->is_number()) return Fail(error, "thresher.gemsForGoldUnit must be a number");
    config.thresher.gemsForGoldUnit = it->get<float>();
  }
  for (auto [name, slot] : {std::pair{"depositReward", &config.thresher.depositReward},
                            std::pair{"depositRewardGold", &config.thresher.depositRewardGold}}) {
    const auto it = thresher->find(name);
    if (it == thresher->end()) continue;
    // The type test must come first, since get on a string would throw. A value such as 2.5 is
    // refused, not rounded.
    if (!it->is_number_integer() || it->get<int64_t>() < 0 || it->get<int64_t>() > 1000000) {
      return Fail(error, std::string("thresher.") + name + " must be a whole number from 0 to 1000000");
    }
    *slot = static_cast<int32_t>(it->get<int64_t>());
  }
  return config;
}

std::optional<EconomyConfig> LoadEconomyConfig(std::string* error) {
  std::optional<Json> json = LoadContentJson(kEconomyFile, error);
  if (!json) return std::nullopt;
  // Kept apart from error so that the prefix goes only onto problems found in the parsed document.
  std::string problem;
  std::optional<EconomyConfig> config = EconomyConfigFromJson(*json, &problem);
  if (!config && error) *error = std::string("content data: ") + kEconomyFile + ": " + problem;
  return config;
}
