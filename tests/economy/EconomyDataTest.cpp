/*
 * Checks the value calculator's arithmetic and the readers that turn JSON into calculators and
 * upgrade tables. A reader gives an empty result for bad input and writes the reason to an
 * optional error string, so the tests look at both. The last test reads five tables from one
 * object and hands them to a stats controller, whose highest levels show where each table went.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "game/economy/EconomyData.h"
#include "game/economy/GameStatsController.h"
#include "game/economy/ValueCalculator.h"
#include "tests/support/EngineTest.h"

using Json = nlohmann::ordered_json;

TEST(ValueCalculator, CombinesTheInitialValueWithAAndTheInput) {
  struct Case {
    OperationType op;
    float input;
    float expected;
  };
  // The operation joins a with the input, and the result is added to the initial value: 10 + 5 x 2
  // = 20 and 10 + 5 / 2 = 12.5. An operation outside the enumeration gives -1.
  const Case cases[] = {
      {OperationType::Addition, 2, 17},
      {OperationType::Subtraction, 2, 13},  // 10 + (5 - 2)
      {OperationType::Multiplication, 2, 20},
      {OperationType::Division, 2, 12.5f},
      {static_cast<OperationType>(9), 2, -1},
  };
  for (const Case& c : cases) {
    ValueCalculator calculator{10, 5, c.op};
    EXPECT_FLOAT_EQ(calculator.CalculateValue(c.input), c.expected) << static_cast<int>(c.op);
  }
  // Dividing by a zero input is not caught: 5 / 0 in floating point is infinity, and adding 10
  // keeps it so.
  EXPECT_TRUE(std::isinf(ValueCalculator{10, 5, OperationType::Division}.CalculateValue(0)));
}

TEST(UpgradeValueStorage, TablesReadFromDataKeepTheirRowsInOrder) {
  std::string error;
  auto table = UpgradeValueStorageFromJson(Json::parse(R"([{"data":6,"price":30},{"data":8.5,"price":-1}])"), &error);
  ASSERT_TRUE(table) << error;
  ASSERT_EQ(table->elements.size(), 2u);
  EXPECT_FLOAT_EQ(table->elements[1].data, 8.5f);
  // A negative price is valid data and passes through unchanged.
  EXPECT_FLOAT_EQ(table->elements[1].price, -1.0f);

  // The rows may also sit under an "elements" member. The error argument is left out here, so it
  // must be optional.
  auto wrapped = UpgradeValueStorageFromJson(Json::parse(R"({"elements":[{"data":1,"price":2}]})"));
  ASSERT_TRUE(wrapped);
  EXPECT_EQ(wrapped->elements.size(), 1u);
}

TEST(UpgradeValueStorage, MalformedTablesAreRefusedWithAReason) {
  // In turn: neither array nor object, an object without "elements", a row without a price, a
  // number given as a string, and a row that is not an object.
  const char* bad[] = {R"(5)", R"({"rows":[]})", R"([{"data":1}])", R"([{"data":"1","price":2}])", R"([3])"};
  for (const char* text : bad) {
    std::string error;
    EXPECT_FALSE(UpgradeValueStorageFromJson(Json::parse(text), &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
  std::string error;
  UpgradeValueStorageFromJson(Json::parse(R"([{"data":1,"price":2},{"price":3}])"), &error);
  // Rows are counted from zero in the message, so the second one, which lacks its data, is row 1.
  EXPECT_NE(error.find("row 1"), std::string::npos) << error;
}

TEST(ValueCalculator, CalculatorsReadFromDataByNameOrValue) {
  auto named = ValueCalculatorFromJson(Json::parse(R"({"initialValue":10,"a":5,"operationType":"Multiplication"})"));
  ASSERT_TRUE(named);
  EXPECT_FLOAT_EQ(named->CalculateValue(2), 20);
  // The operation may be given by its number as well as its name; 3 is Division.
  auto numbered = ValueCalculatorFromJson(Json::parse(R"({"initialValue":1,"a":2,"operationType":3})"));
  ASSERT_TRUE(numbered);
  EXPECT_EQ(numbered->operationType, OperationType::Division);
  // An unknown name, a number just past the last operation and a missing initialValue are refused.
  for (const char* text : {R"({"initialValue":1,"a":2,"operationType":"Power"})",
                           R"({"initialValue":1,"a":2,"operationType":4})", R"({"a":2,"operationType":0})"}) {
    std::string error;
    EXPECT_FALSE(ValueCalculatorFromJson(Json::parse(text), &error)) << text;
    EXPECT_FALSE(error.empty());
  }
}

namespace suite {
class UpgradeTables : public EngineTest {};

TEST_F(UpgradeTables, AllFiveTablesAreReadAndHandedToTheStatsController) {
  Json economy = Json::object();
  const char* names[] = {"crusherPowerUpgradeValueStorage", "crusherSizeUpgradeValueStorage",
                         "crusherCapacityUpgradeValueStorage", "botQuantityUpgradeValueStorage",
                         "botSpeedUpgradeValueStorage"};
  // Table i gets i + 1 rows, so its highest level is i. The differing lengths would expose a table
  // handed to the wrong stat.
  for (int i = 0; i < 5; ++i) {
    Json rows = Json::array();
    for (int level = 0; level <= i; ++level) rows.push_back({{"data", level}, {"price", level == i ? -1 : 10}});
    economy[names[i]] = rows;
  }
  std::string error;
  auto tables = UpgradeTablesFromJson(economy, &error);
  ASSERT_TRUE(tables) << error;
  auto& stats = engine().CreateObject("Stats").AddComponent<GameStatsController>();
  tables->ApplyTo(stats);
  EXPECT_EQ(stats.GetStatMaxLevel(GameStatType::CrusherPower), 0);
  // The table named for the crusher's size serves the CrusherRange stat.
  EXPECT_EQ(stats.GetStatMaxLevel(GameStatType::CrusherRange), 1);
  EXPECT_EQ(stats.GetStatMaxLevel(GameStatType::BotSpeed), 4);

  // One missing table fails the whole read, and the message names its key.
  economy.erase("botQuantityUpgradeValueStorage");
  EXPECT_FALSE(UpgradeTablesFromJson(economy, &error));
  EXPECT_NE(error.find("botQuantityUpgradeValueStorage"), std::string::npos);
}
}  // namespace suite
