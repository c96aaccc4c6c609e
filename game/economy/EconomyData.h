#pragma once
// Upgrade tables and value calculators read from data (content/data/economy.json). Readers never
// throw: a malformed value gives nullopt with `error` (when given) saying what and where.
//
//   upgrade table:   [{"data": 1, "price": 50}, {"data": 2, "price": -1}]
//                    (or {"elements": [ ...rows... ]})
//   calculator:      {"initialValue": 10, "a": 5, "operationType": "Multiplication"}
//                    (operationType by name or by value 0..3)
//   the five tables: {"crusherPowerUpgradeValueStorage": <table>, "crusherSizeUpgradeValueStorage": ...,
//                     "crusherCapacityUpgradeValueStorage": ..., "botQuantityUpgradeValueStorage": ...,
//                     "botSpeedUpgradeValueStorage": ...}

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/economy/UpgradeValueStorage.h"
#include "game/economy/ValueCalculator.h"

class GameStatsController;

std::optional<UpgradeValueStorage> UpgradeValueStorageFromJson(const nlohmann::ordered_json& table,
                                                               std::string* error = nullptr);
std::optional<ValueCalculator> ValueCalculatorFromJson(const nlohmann::ordered_json& calculator,
                                                       std::string* error = nullptr);

// The tables of GameStatsController, named as its fields.
struct UpgradeTables {
  std::shared_ptr<const UpgradeValueStorage> crusherPowerUpgradeValueStorage;
  std::shared_ptr<const UpgradeValueStorage> crusherSizeUpgradeValueStorage;
  std::shared_ptr<const UpgradeValueStorage> crusherCapacityUpgradeValueStorage;
  std::shared_ptr<const UpgradeValueStorage> botQuantityUpgradeValueStorage;
  std::shared_ptr<const UpgradeValueStorage> botSpeedUpgradeValueStorage;

  void ApplyTo(GameStatsController& stats) const;
};

// Every one of the five tables must be present.
std::optional<UpgradeTables> UpgradeTablesFromJson(const nlohmann::ordered_json& economy,
                                                   std::string* error = nullptr);
