/*
 * Turns parsed JSON into upgrade tables and calculators, and hands finished tables to
 * GameStatsController. Each reader fills a local result and returns it only when complete, so a
 * caller gets no half-read value. The five-table reader calls the single-table reader for each
 * field and puts the field name before its message.
 */
#include "game/economy/EconomyData.h"

#include <array>
#include <string_view>

#include "game/economy/GameStatsController.h"

using Json = nlohmann::ordered_json;

namespace {
// T cannot be deduced from the arguments, so each caller names the type its own optional holds.
template <class T>
std::optional<T> Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return std::nullopt;
}

// False leaves `out` untouched. Integers count as numbers, but a quoted "5" does not.
bool ReadNumber(const Json& object, const char* name, float& out) {
  const auto it = object.find(name);
  if (it == object.end() || !it->is_number()) return false;
  out = it->get<float>();
  return true;
}

// The index is cast straight to OperationType, so the order here has to match the enumeration:
// "Multiplication" sits at 2, the value of OperationType::Multiplication.
constexpr std::array<std::string_view, 4> kOperationNames = {"Addition", "Subtraction", "Multiplication",
                                                             "Division"};
}  // namespace

std::optional<UpgradeValueStorage> UpgradeValueStorageFromJson(const Json& table, std::string* error) {
  const Json* rows = &table;
  if (table.is_object()) {
    const auto it = table.find("elements");
    if (it == table.end()) return Fail<UpgradeValueStorage>(error, "upgrade table: no \"elements\"");
    rows = &*it;
  }
  if (!rows->is_array()) return Fail<UpgradeValueStorage>(error, "upgrade table: not a list of rows");
  UpgradeValueStorage storage;
  for (size_t i = 0; i < rows->size(); ++i) {
    const Json& row = (*rows)[i];
    UpgradeData data;
    if (!row.is_object() || !ReadNumber(row, "data", data.data) || !ReadNumber(row, "price", data.price)) {
      // Rows are counted from 0, so the number in the message is also the stat level of the bad
      // row.
      return Fail<UpgradeValueStorage>(error, "upgrade table: row " + std::to_string(i) +
                                                  " needs numbers \"data\" and \"price\"");
    }
    storage.elements.push_back(data);
  }
  // An empty list is accepted and gives a table without rows, which GameStatsController reports as
  // max level -1.
  return storage;
}

std::optional<ValueCalculator> ValueCalculatorFromJson(const Json& calculator, std::string* error) {
  ValueCalculator result;
  if (!calculator.is_object() || !ReadNumber(calculator, "initialValue", result.initialValue) ||
      !ReadNumber(calculator, "a", result.a)) {
    return Fail<ValueCalculator>(error, "value calculator: needs numbers \"initialValue\" and \"a\"");
  }
  const auto op = calculator.find("operationType");
  if (op == calculator.end()) return Fail<ValueCalculator>(error, "value calculator: no \"operationType\"");
  if (op->is_string()) {
    const std::string name = op->get<std::string>();
    bool found = false;
    for (size_t i = 0; i < kOperationNames.size(); ++i) {
      if (kOperationNames[i] == name) {
        result.operationType = static_cast<OperationType>(i);
        found = true;
      }
    }
    if (!found) return Fail<ValueCalculator>(error, "value calculator: unknown operationType \"" + name + "\"");
  } else if (op->is_number_integer() && op->get<int64_t>() >= 0 &&
             op->get<int64_t>() < static_cast<int64_t>(kOperationNames.size())) {
    // Only 0..3 get here. 4 and -1 fail the range test, and 2.0 fails because JSON holds it as a
    // float, not an integer.
    result.operationType = static_cast<OperationType>(op->get<int64_t>());
  } else {
    return Fail<ValueCalculator>(error, "value calculator: operationType must be a name or 0..3");
  }
  return result;
}

std::optional<UpgradeTables> UpgradeTablesFromJson(const Json& economy, std::string* error) {
  if (!economy.is_object()) return Fail<UpgradeTables>(error, "upgrade tables: not an object");
  UpgradeTables tables;
  // The slots point into the local `tables`, so a failure on a later field drops the tables
  // already read.
  const std::array<std::pair<const char*, std::shared_ptr<const UpgradeValueStorage>*>, 5> fields = {{
      {"crusherPowerUpgradeValueStorage", &tables.crusherPowerUpgradeValueStorage},
      {"crusherSizeUpgradeValueStorage", &tables.crusherSizeUpgradeValueStorage},
      {"crusherCapacityUpgradeValueStorage", &tables.crusherCapacityUpgradeValueStorage},
      {"botQuantityUpgradeValueStorage", &tables.botQuantityUpgradeValueStorage},
      {"botSpeedUpgradeValueStorage", &tables.botSpeedUpgradeValueStorage},
  }};
  for (const auto& [name, slot] : fields) {
    const auto it = economy.find(name);
    if (it == economy.end()) return Fail<UpgradeTables>(error, std::string("upgrade tables: no \"") + name + "\"");
    std::string why;
    std::optional<UpgradeValueStorage> table = UpgradeValueStorageFromJson(*it, &why);
    // Gives, for example, "botSpeedUpgradeValueStorage: upgrade table: row 2 needs numbers ...".
    if (!table) return Fail<UpgradeTables>(error, std::string(name) + ": " + why);
    *slot = std::make_shared<const UpgradeValueStorage>(std::move(*table));
  }
  return tables;
}

// Shares the tables instead of copying rows, and raises no event. Listeners get the new rows at
// the next announcement, such as ForceReloadStatState.
void UpgradeTables::ApplyTo(GameStatsController& stats) const {
  stats.crusherPowerUpgradeValueStorage = crusherPowerUpgradeValueStorage;
  stats.crusherSizeUpgradeValueStorage = crusherSizeUpgradeValueStorage;
  stats.crusherCapacityUpgradeValueStorage = crusherCapacityUpgradeValueStorage;
  stats.botQuantityUpgradeValueStorage = botQuantityUpgradeValueStorage;
  stats.botSpeedUpgradeValueStorage = botSpeedUpgradeValueStorage;
}
