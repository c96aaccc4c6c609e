/*
 * Checks how a range level is turned into a car index by a list of unlock levels, and how that
 * list is read from JSON with an error text for bad input.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/crusher/cars/CarUpgradeLevelConfig.h"

namespace {

TEST(CarUpgradeLevelConfig, ShowsTheLastCarWhoseUnlockLevelIsReached) {
  struct Case {
    std::vector<int32_t> unlock;
    int32_t level;
    int32_t car;
  };
  // The index is that of the last entry not above the level: with {0, 3, 6}, level 5 has reached 0
  // and 3, so car 1. A level below the first entry and an empty list both give 0.
  const Case cases[] = {
      {{0, 3, 6}, 0, 0}, {{0, 3, 6}, 2, 0}, {{0, 3, 6}, 3, 1}, {{0, 3, 6}, 5, 1},
      {{0, 3, 6}, 6, 2}, {{0, 3, 6}, 40, 2}, {{0, 3, 6}, -1, 0},
      {{2, 4}, 0, 0},    {{2, 4}, 3, 0},    {{2, 4}, 4, 1},    {{}, 5, 0},
  };
  for (const Case& c : cases) {
    CarUpgradeLevelConfig config{c.unlock};
    EXPECT_EQ(config.GetCarLevel(c.level), c.car) << "level " << c.level << " of " << c.unlock.size() << " entries";
  }
}

TEST(CarUpgradeLevelConfig, ReadsTheUnlockLevelsFromData) {
  struct Case {
    const char* json;
    std::vector<int32_t> levels;  // empty with an error expected
    const char* error;
  };
  // The list may stand alone or under its key. 4294967296 is 2^32 and does not fit in int32_t, so
  // it must be refused rather than wrap to 0.
  const Case cases[] = {
      {R"({"newCarUnlockLevels": [0, 3, 6]})", {0, 3, 6}, ""},
      {R"([0, 4])", {0, 4}, ""},
      {R"({"carLevels": [0, 3]})", {}, "no \"newCarUnlockLevels\""},
      {R"({"newCarUnlockLevels": 3})", {}, "not a list"},
      {R"({"newCarUnlockLevels": [0, 2.5]})", {}, "entry 1"},
      {R"({"newCarUnlockLevels": [0, 4294967296]})", {}, "entry 1"},
      {R"("text")", {}, "not a list"},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto config = CarUpgradeLevelConfigFromJson(nlohmann::ordered_json::parse(c.json), &error);
    if (c.levels.empty()) {
      EXPECT_FALSE(config.has_value()) << c.json;
      EXPECT_NE(error.find(c.error), std::string::npos) << c.json << ": " << error;
    } else {
      ASSERT_TRUE(config.has_value()) << c.json << ": " << error;
      EXPECT_EQ(config->newCarUnlockLevels, c.levels) << c.json;
    }
  }
}

}  // namespace
