/*
 * Checks the parsing of level and economy JSON, first on small documents built in memory and then
 * on the game's own data files. The in-memory tests start from a valid document, change one thing
 * and look for the message that names the faulty field. The tests on real files check relations
 * that the parser's own messages don't cover, such as pads lying on the service strip or prices
 * rising from row to row. Parsers return an empty result on failure and put the reason in the
 * error string passed to them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/ContentData.h"
#include "content/EconomyConfig.h"
#include "content/cars/CrusherFleet.h"
#include "content/LevelData.h"

namespace {

using Json = nlohmann::ordered_json;

// Returns a fresh valid level on each call, so a test can damage its copy freely. Occluders,
// deposit size, upgrade pads and usePrimaryBlock are left out on purpose: the defaults test reads
// what the parser fills in for them. Adding one here would turn that check into a plain read.
Json MinimalLevel() {
  return Json::parse(R"({
    "name": "Test",
    "grid": {"x": 4, "z": 3, "layers": 2, "origin": [1, 0.5, 2]},
    "sniper": {"position": [2, 20, 3], "offsetY": 0.6},
    "blockTemplates": [{"interactionsForDestroy": 3, "itemDropChance": 0.5, "colour": [1, 0, 0]}],
    "colourTables": [[{"levelColour": [0.1, 0.2, 0.3, 0.4]}]],
    "deposit": {"position": [2, 0, -2]},
    "thresher": {"position": [2, 0, -4]},
    "player": {"position": [1, 0, -1], "heading": 90}
  })");
}

TEST(LevelData, AMinimalLevelReadsWithItsDefaults) {
  std::string error;
  auto level = LevelDataFromJson(MinimalLevel(), &error);
  ASSERT_TRUE(level) << error;
  EXPECT_EQ(level->xCells, 4);
  EXPECT_EQ(level->zCells, 3);
  EXPECT_EQ(level->layers, 2);
  EXPECT_EQ(level->origin, Vector3(1, 0.5f, 2));
  ASSERT_EQ(level->blockTemplates.size(), 1u);
  EXPECT_EQ(level->blockTemplates[0].interactionsForDestroy, 3);
  EXPECT_FLOAT_EQ(level->blockTemplates[0].itemDropChance, 0.5f);
  EXPECT_EQ(level->colourTables[0][0].levelColour, Color(0.1f, 0.2f, 0.3f, 0.4f));
  EXPECT_TRUE(level->colourTables[0][0].usePrimaryBlock);
  EXPECT_TRUE(level->occluders.empty());
  EXPECT_FLOAT_EQ(level->playerHeading, 90.0f);
  EXPECT_EQ(level->depositSize, Vector2(3, 3));
  // Layer k stands on y = origin.y - 0.5 - k; the pit spans the cells, the strip lies at -z.
  EXPECT_FLOAT_EQ(level->PlaneY(0), 0.0f);
  EXPECT_FLOAT_EQ(level->PlaneY(2), -2.0f);
  // The origin is the centre of the first cell, so the pit starts half a cell before it. In x that
  // is 1 - 0.5 = 0.5, and four cells further 4.5; in z it is 2 - 0.5 = 1.5, and three cells
  // further again 4.5.
  EXPECT_FLOAT_EQ(level->MinX(), 0.5f);
  EXPECT_FLOAT_EQ(level->MaxX(), 4.5f);
  EXPECT_FLOAT_EQ(level->MaxZ(), 4.5f);
  EXPECT_FLOAT_EQ(level->FloorMinZ(), 1.5f - level->serviceStripDepth);
  EXPECT_FALSE(level->hasUpgradePads);
}

TEST(LevelData, BadValuesAreRefusedWithWhereAndWhat) {
  struct Case {
    const char* pointer;
    Json value;
    const char* says;
  };
  const std::vector<Case> cases = {
      {"/grid/x", 0, "grid.x must be a whole number from 1"},
      {"/grid/layers", 2.5, "grid.layers must be a whole number"},
      {"/grid/z", "12", "grid.z must be a whole number"},
      {"/sniper/position", Json::array({1, 2}), "sniper.position must be [x, y, z]"},
      {"/blockTemplates", Json::array(), "blockTemplates must be a list of at least 1"},
      {"/blockTemplates/0/itemDropChance", 1.5, "blockTemplates[0].itemDropChance must be a number from 0 to 1"},
      {"/blockTemplates/0/colour", Json::array({1, "red", 0}), "blockTemplates[0].colour must be [r, g, b]"},
      {"/colourTables/0", Json::array(), "colourTables[0] must be a list of at least 1 row"},
      {"/colourTables/0/0/usePrimaryBlock", 1, "colourTables[0][0].usePrimaryBlock must be true or false"},
      {"/deposit/size", Json::array({3, 0}), "deposit.size must be [width, depth], both above 0"},
      {"/player", "here", "player must be an object"},
      {"/upgradePads", "here", "upgradePads must be an object"},
      {"/upgradePads/size", Json::array({3, 3}), "upgradePads.crusher is missing"},
      {"/upgradePads/crusher", Json::array({1, 0, -2}), "upgradePads.bot is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pointer);
    Json level = MinimalLevel();
    // Writing through a JSON pointer replaces an existing value and creates members that are
    // absent. So "/upgradePads/size" makes an upgradePads object that holds nothing but a size,
    // and the parser complains about the missing crusher pad; with only a crusher pad given, it
    // complains about the bot pad.
    level[Json::json_pointer(c.pointer)] = c.value;
    std::string error;
    EXPECT_FALSE(LevelDataFromJson(level, &error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
  for (const char* required : {"/name", "/grid", "/thresher", "/blockTemplates"}) {
    SCOPED_TRACE(required);
    Json level = MinimalLevel();
    // The pointer arithmetic skips the leading slash, because erase takes a plain key and not a
    // JSON pointer.
    level.erase(std::string(required + 1));
    std::string error;
    EXPECT_FALSE(LevelDataFromJson(level, &error));
    EXPECT_NE(error.find(std::string(required + 1) + " is missing"), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(LevelDataFromJson(Json::array(), &error));
  EXPECT_EQ(error, "the level is not a JSON object");
}

TEST(LevelData, LevelOneIsSmallWithAColourTableAndOccluders) {
  std::string error;
  auto level = LoadLevelData("level_01.json", &error);
  ASSERT_TRUE(level) << error;
  EXPECT_EQ(level->xCells * level->zCells * level->layers, 12 * 12 * 3);
  EXPECT_GE(level->blockTemplates.size(), 1u);
  EXPECT_FALSE(level->occluders.empty());
  ASSERT_FALSE(level->colourTables.empty());
  EXPECT_GT(level->sniperPosition.y, level->TopPlaneY());
  // Deposit and thresher stand on the service strip, outside the pit.
  EXPECT_LT(level->depositPosition.z + level->depositSize.y * 0.5f, level->MinZ() + 1e-4f);
  // A size's y is its depth along z, so half of it on either side of the position gives the area's
  // edges. The area may touch the pit's edge within the tolerance but must stay clear of the
  // strip's outer edge.
  EXPECT_GT(level->depositPosition.z - level->depositSize.y * 0.5f, level->FloorMinZ());
  EXPECT_LT(level->thresherPosition.z, level->MinZ());
  // Both upgrade pads lie wholly on the strip, clear of the deposit area.
  ASSERT_TRUE(level->hasUpgradePads);
  for (const Vector3& pad : {level->crusherPadPosition, level->botPadPosition}) {
    EXPECT_LT(pad.z + level->upgradePadSize.y * 0.5f, level->MinZ() + 1e-4f);
    EXPECT_GT(pad.z - level->upgradePadSize.y * 0.5f, level->FloorMinZ() - 1e-4f);
    EXPECT_GT(pad.x - level->upgradePadSize.x * 0.5f, level->MinX() - 1e-4f);
    EXPECT_LT(pad.x + level->upgradePadSize.x * 0.5f, level->MaxX() + 1e-4f);
    // Two upright rectangles don't overlap if, along at least one axis, their centres are as far
    // apart as half the sum of their sizes. Being apart in one axis is enough, and touching edges
    // count as apart.
    const bool apartInX = std::abs(pad.x - level->depositPosition.x) >=
                          (level->upgradePadSize.x + level->depositSize.x) * 0.5f;
    const bool apartInZ = std::abs(pad.z - level->depositPosition.z) >=
                          (level->upgradePadSize.y + level->depositSize.y) * 0.5f;
    EXPECT_TRUE(apartInX || apartInZ) << pad.x << ", " << pad.z;
  }
}

TEST(EconomyConfig, TheGameEconomyHasFiveTablesEndingInMaxAndRisingPrices) {
  std::string error;
  auto economy = LoadEconomyConfig(&error);
  ASSERT_TRUE(economy) << error;
  for (const auto* table : {economy->tables.crusherPowerUpgradeValueStorage.get(),
                            economy->tables.crusherSizeUpgradeValueStorage.get(),
                            economy->tables.crusherCapacityUpgradeValueStorage.get(),
                            economy->tables.botQuantityUpgradeValueStorage.get(),
                            economy->tables.botSpeedUpgradeValueStorage.get()}) {
    ASSERT_NE(table, nullptr);
    ASSERT_GE(table->elements.size(), 2u);
    // The last row's price of -1 marks the maximum level and isn't a real price. The loop below
    // therefore stops one row early; otherwise the rising check would compare -1 with the price
    // before it and fail.
    EXPECT_EQ(table->elements.back().price, -1.0f);
    for (size_t i = 1; i + 1 < table->elements.size(); ++i) {
      EXPECT_GT(table->elements[i].price, table->elements[i - 1].price);
    }
  }
  EXPECT_GT(economy->thresher.depositReward, 0);
  // A stack of at least two layers from the first capacity level on.
  EXPECT_GE(EconomyConfig::DataAt(economy->tables.crusherCapacityUpgradeValueStorage.get(), 0, 0), 2.0f);
}

// The range level picks the car and, through the row's data, which of that car's crushing
// elements is shown: each car starts on its first element and shows one more per level.
TEST(EconomyConfig, EveryRangeRowShowsAnElementOfTheCarItsLevelPicks) {
  std::string error;
  auto economy = LoadEconomyConfig(&error);
  ASSERT_TRUE(economy) << error;
  auto json = LoadContentJson("economy.json", &error);
  ASSERT_TRUE(json) << error;
  auto fleet = cars::CrusherFleetSettingsFromJson(*json, &error);
  ASSERT_TRUE(fleet) << error;
  const std::vector<int32_t>& unlocks = fleet->unlockLevels.newCarUnlockLevels;
  ASSERT_EQ(unlocks.size(), 3u);
  const UpgradeValueStorage* range = economy->tables.crusherSizeUpgradeValueStorage.get();
  ASSERT_NE(range, nullptr);
  ASSERT_EQ(range->elements.size(), 9u);
  for (int32_t level = 0; level < static_cast<int32_t>(range->elements.size()); ++level) {
    const int32_t car = fleet->unlockLevels.GetCarLevel(level);
    ASSERT_GE(car, 0);
    ASSERT_LT(car, static_cast<int32_t>(unlocks.size()));
    // The row's data is the zero-based index of the element within its car, counted from the level
    // that unlocks the car. For a car unlocked at level 3, level 3 must hold 0 and level 4 must
    // hold 1. Moving an unlock level therefore means renumbering the range rows as well.
    EXPECT_EQ(range->elements[static_cast<size_t>(level)].data, static_cast<float>(level - unlocks[car]))
        << "range level " << level;
  }
}

TEST(EconomyConfig, ThresherRewardsAreCheckedAndOptional) {
  // One document is edited step by step through the whole test, so each group has to take its bad
  // value out again before the next one starts. A table with a single row, already at the maximum,
  // is enough for the parser.
  Json economy = Json::object();
  for (const char* name : {"crusherPowerUpgradeValueStorage", "crusherSizeUpgradeValueStorage",
                           "crusherCapacityUpgradeValueStorage", "botQuantityUpgradeValueStorage",
                           "botSpeedUpgradeValueStorage"}) {
    economy[name] = Json::parse(R"([{"data": 1, "price": -1}])");
  }
  std::string error;
  auto defaults = EconomyConfigFromJson(economy, &error);
  ASSERT_TRUE(defaults) << error;
  // Without a thresher object the rewards equal those of a default-constructed ThresherRewards, so
  // the test follows the struct if its defaults change.
  EXPECT_FLOAT_EQ(defaults->thresher.gemsForGoldUnit, ThresherRewards{}.gemsForGoldUnit);

  economy["thresher"] = Json::parse(R"({"gemsForGoldUnit": 3, "depositReward": 7})");
  auto set = EconomyConfigFromJson(economy, &error);
  ASSERT_TRUE(set) << error;
  EXPECT_FLOAT_EQ(set->thresher.gemsForGoldUnit, 3.0f);
  EXPECT_EQ(set->thresher.depositReward, 7);

  for (const char* bad : {R"({"depositReward": -1})", R"({"depositReward": 1.5})", R"({"gemsForGoldUnit": "2"})", "[]"}) {
    SCOPED_TRACE(bad);
    economy["thresher"] = Json::parse(bad);
    EXPECT_FALSE(EconomyConfigFromJson(economy, &error));
    EXPECT_NE(error.find("thresher"), std::string::npos) << error;
  }
  // The loop leaves its last bad value, an empty list, in the document. Without this erase the car
  // settings below would be refused because of the thresher.
  economy.erase("thresher");

  // The car set's settings come with the economy; a bad one refuses the whole file.
  economy["carUpgradeLevelConfig"] = Json::parse(R"({"newCarUnlockLevels": [0, 2, 5]})");
  auto cars = EconomyConfigFromJson(economy, &error);
  ASSERT_TRUE(cars) << error;
  EXPECT_EQ(cars->fleet.unlockLevels.newCarUnlockLevels, (std::vector<int32_t>{0, 2, 5}));
  for (const char* bad : {R"({"newCarUnlockLevels": "many"})", R"("soon")"}) {
    SCOPED_TRACE(bad);
    economy["carUpgradeLevelConfig"] = Json::parse(bad);
    EXPECT_FALSE(EconomyConfigFromJson(economy, &error));
    EXPECT_NE(error.find("crusher cars"), std::string::npos) << error;
  }
  // Takes out the bad car settings so that the missing table is the only thing left to complain
  // about.
  economy.erase("carUpgradeLevelConfig");

  economy.erase("botSpeedUpgradeValueStorage");
  EXPECT_FALSE(EconomyConfigFromJson(economy, &error));
  EXPECT_NE(error.find("botSpeedUpgradeValueStorage"), std::string::npos) << error;
}

TEST(EconomyConfig, DataAtClampsToTheTable) {
  UpgradeValueStorage table{{{3, 10}, {5, -1}}};
  struct Case {
    int32_t level;
    float data;
  };
  // Levels past the end read the last row and negative ones the first: 7 gives 5 and -2 gives 3 in
  // this table of two rows. The fallback of 99 must not show up here, as it is kept for a null
  // table.
  for (const Case& c : {Case{0, 3}, Case{1, 5}, Case{7, 5}, Case{-2, 3}}) {
    EXPECT_FLOAT_EQ(EconomyConfig::DataAt(&table, c.level, 99), c.data) << c.level;
  }
  EXPECT_FLOAT_EQ(EconomyConfig::DataAt(nullptr, 0, 99), 99);
}

}  // namespace
