/*
 * Follows the player's gold, gold bars and stat levels through loading, purchases, upgrades and
 * saving. The fixture builds a controller with small tables, reads and writes the stored record
 * directly, and can journal change events as text. Tests often set the record in memory and then
 * compare three things that can differ: the call's result, the events in their order and what
 * storage holds. Tests that need a saved record at creation must store it before building the
 * controller.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/services/Prefs.h"
#include "game/economy/GameStatsController.h"
#include "tests/support/EngineTest.h"

using ::testing::ElementsAre;
using State = ::GameStatsController::StatsState;

namespace {
std::shared_ptr<const UpgradeValueStorage> Table(std::vector<UpgradeData> rows) {
  // The rows are moved into a shared constant table, so a controller can hold it but not change
  // it.
  return std::make_shared<const UpgradeValueStorage>(UpgradeValueStorage{std::move(rows)});
}

constexpr const char* kKey = "StatsState";
}  // namespace

// The fixture shares the game class's name, so it lives in a namespace of its own.
namespace suite {

class GameStatsController : public EngineTest {
 protected:
  // A controller with three-row tables (levels 0..2), built as a scene builds it.
  ::GameStatsController& Make() {
    // The tables are in place before EndBuild, as they would be for a component whose fields a
    // scene has filled in.
    engine().BeginBuild();
    auto& stats = engine().CreateObject("Stats").AddComponent<::GameStatsController>();
    stats.crusherPowerUpgradeValueStorage = Table({{1, 50}, {2, 80}, {3, -1}});
    stats.crusherSizeUpgradeValueStorage = Table({{1, 40}, {2, 90}, {3, -1}});
    stats.crusherCapacityUpgradeValueStorage = Table({{6, 30}, {8, 60}, {10, -1}});
    stats.botQuantityUpgradeValueStorage = Table({{0, 100}, {1, 200}, {2, -1}});
    stats.botSpeedUpgradeValueStorage = Table({{3, 70}, {3.5f, 140}, {4, -1}});
    engine().EndBuild();
    return stats;
  }
  // Writes to storage without telling a live controller, whose record in memory stays as it was
  // until it reloads.
  void Save(const State& state) { engine().prefs().SetString(kKey, ToJson(state)); }
  std::string Saved() { return engine().prefs().GetString(kKey); }
  // Parses what storage holds now, not the controller's memory, so a listener can use it to see
  // whether a change has been saved yet.
  std::optional<State> SavedState() { return FromJson<State>(Saved()); }

  // Records every notification of `stats` as text, in order.
  void Journal(::GameStatsController& stats) {
    stats.OnGoldCountChanged.Subscribe(Handler<int32_t>([this](int32_t v) { journal.push_back("gold " + std::to_string(v)); }));
    stats.OnGoldBarCountChanged.Subscribe(Handler<int32_t>([this](int32_t v) { journal.push_back("bars " + std::to_string(v)); }));
    const std::pair<StatChangedEvent*, const char*> stats_[] = {
        {&stats.OnCrusherlPowerValueChanged, "power"},   {&stats.OnCrusherSizeValueChanged, "size"},
        {&stats.OnCrusherCapacityValueChanged, "capacity"}, {&stats.OnBotQuantityValueChanged, "bots"},
        {&stats.OnBotSpeedValueChanged, "speed"},
    };
    for (const auto& [event, name] : stats_) {
      // Before C++20 a lambda cannot capture a structured binding, so the name is copied into a
      // plain variable first.
      std::string label = name;
      event->Subscribe(OnStatChangedEventHandler([this, label](int32_t level, UpgradeData row) {
        // The row's data is cut to a whole number for the journal, so 3.5 would read as 3.
        journal.push_back(label + " " + std::to_string(level) + " " + std::to_string(static_cast<int>(row.data)));
      }));
    }
  }
  std::vector<std::string> journal;
};

TEST_F(GameStatsController, AFreshInstallStartsWithEverythingAtZero) {
  ::GameStatsController& stats = Make();
  EXPECT_EQ(stats.statsState, State());
  EXPECT_EQ(stats.GoldCount(), 0);
  EXPECT_EQ(stats.GetStatLevel(GameStatType::BotSpeed), 0);
  EXPECT_FALSE(engine().prefs().HasKey(kKey));  // loading alone writes nothing
}

TEST_F(GameStatsController, TheRecordIsSavedWithItsMembersInOrderAndReloaded) {
  ::GameStatsController& stats = Make();
  // The arguments follow the order of the saved members: gold, gold bars, then the power, range,
  // capacity, bot quantity and bot speed levels.
  stats.statsState = State(120, 0, 2, 1, 0, 0, 0);
  stats.SaveData();
  EXPECT_EQ(Saved(),
            "{\"goldCount\":120,\"goldBarCount\":0,\"crusherPowerLevel\":2,\"crusherRangeLevel\":1,"
            "\"crusherCapacityLevel\":0,\"botQuantityLevel\":0,\"botSpeedLevel\":0}");
  // The stored text outlives the restart while the controller does not, so the values compared
  // next can only have come from storage.
  Restart();
  EXPECT_EQ(Make().statsState, State(120, 0, 2, 1, 0, 0, 0));
}

TEST_F(GameStatsController, UnreadableSavedTextGivesAFreshRecord) {
  for (const char* text : {"", "not json", "[1,2]", "{\"goldCount\":\"many\",\"botSpeedLevel\":2}"}) {
    engine().prefs().SetString(kKey, text);
    ::GameStatsController& stats = Make();
    // The last text is valid JSON with one bad member. Only that member falls back to zero and the
    // bot speed level of 2 is kept, whereas the other texts give a wholly fresh record.
    const State expected = std::string(text).find("botSpeed") != std::string::npos ? State(0, 0, 0, 0, 0, 0, 2) : State();
    EXPECT_EQ(stats.statsState, expected) << text;
    Destroy(&stats.gameObject());
    StepFrames(1);
  }
}

TEST_F(GameStatsController, GoldChangesAreRefusedBelowZeroAndPastTheInt32Range) {
  struct Case {
    int32_t start;
    int32_t delta;
    bool accepted;
    int32_t after;
  };
  // Both limits are inclusive: 100 - 100 leaves 0 and is accepted, and so is reaching the int32
  // maximum exactly. One step further either way is refused, and the smallest int32 as a change
  // must not wrap round.
  const Case cases[] = {
      {100, -100, true, 0},
      {100, -101, false, 100},
      {100, 25, true, 125},
      {std::numeric_limits<int32_t>::max() - 5, 5, true, std::numeric_limits<int32_t>::max()},
      {std::numeric_limits<int32_t>::max() - 5, 6, false, std::numeric_limits<int32_t>::max() - 5},
      {0, std::numeric_limits<int32_t>::min(), false, 0},
  };
  for (const Case& c : cases) {
    // An accepted case leaves a saved record behind, which would spoil the check below that a
    // refused change saves nothing.
    engine().prefs().DeleteKey(kKey);
    ::GameStatsController& stats = Make();
    // Sets memory only, so a key found in storage later proves that the call itself saved.
    stats.statsState.goldCount = c.start;
    journal.clear();
    Journal(stats);
    EXPECT_EQ(stats.TryChangeGoldCount(c.delta), c.accepted) << c.start << " " << c.delta;
    EXPECT_EQ(stats.GoldCount(), c.after);
    if (c.accepted) {
      EXPECT_THAT(journal, ElementsAre("gold " + std::to_string(c.after)));
      ASSERT_TRUE(SavedState());
      EXPECT_EQ(SavedState()->goldCount, c.after);
    } else {
      EXPECT_TRUE(journal.empty());
      EXPECT_FALSE(engine().prefs().HasKey(kKey));
    }
    Destroy(&stats.gameObject());
    StepFrames(1);
  }
}

TEST_F(GameStatsController, GoldBarsChangeOnTheirOwnCounter) {
  ::GameStatsController& stats = Make();
  Journal(stats);
  EXPECT_TRUE(stats.TryChangeGoldBarCount(15));
  // 15 - 16 would be -1, so the change is refused and raises no event.
  EXPECT_FALSE(stats.TryChangeGoldBarCount(-16));
  EXPECT_THAT(journal, ElementsAre("bars 15"));
  EXPECT_EQ(stats.statsState.goldBarCount, 15);
  EXPECT_EQ(stats.GoldCount(), 0);
}

TEST_F(GameStatsController, APurchaseAnnouncesAndSavesInOrder) {
  ::GameStatsController& stats = Make();
  stats.statsState.goldCount = 100;
  // Each notification also notes what the store held at that moment.
  auto savedLevel = [this] { return SavedState() ? SavedState()->crusherPowerLevel : -1; };
  auto savedGold = [this] { return SavedState() ? SavedState()->goldCount : -1; };
  std::vector<std::string> saves;
  stats.OnGoldCountChanged.Subscribe(Handler<int32_t>([&](int32_t gold) {
    saves.push_back("gold " + std::to_string(gold) + " saved " + std::to_string(savedGold()) + "/" +
                    std::to_string(savedLevel()));
  }));
  stats.OnCrusherlPowerValueChanged.Subscribe(OnStatChangedEventHandler([&](int32_t level, UpgradeData row) {
    saves.push_back("power " + std::to_string(level) + " row " + std::to_string(static_cast<int>(row.price)) +
                    " saved " + std::to_string(savedGold()) + "/" + std::to_string(savedLevel()));
  }));
  stats.OnGoldBarCountChanged.Subscribe(Handler<int32_t>([&](int32_t bars) {
    saves.push_back("bars " + std::to_string(bars));
  }));

  EXPECT_TRUE(stats.TryBuyStatUpgrade(GameStatType::CrusherPower, 50, false));
  // Gold is announced twice, once for the payment and once with the gold bars after the level
  // event. Storage still holds level 0 at the second gold event and has level 1 by the time the
  // call returns, so a listener that needs the new level must take it from the event and not from
  // storage.
  EXPECT_THAT(saves, ElementsAre("gold 50 saved 50/0",       // the payment, saved before it is announced
                                 "power 1 row 80 saved 50/0",  // level 1 and row 1, not yet saved
                                 "gold 50 saved 50/0", "bars 0"));
  ASSERT_TRUE(SavedState());
  EXPECT_EQ(*SavedState(), State(50, 0, 1, 0, 0, 0, 0));
}

TEST_F(GameStatsController, PurchasesWithGoldBarsDrawOnGoldBarsOnly) {
  ::GameStatsController& stats = Make();
  stats.statsState.goldCount = 500;
  stats.statsState.goldBarCount = 3;
  // Four bars are asked for and three are there; the 500 gold must not make up the difference.
  EXPECT_FALSE(stats.TryBuyStatUpgrade(GameStatType::BotQuantity, 4, true));
  EXPECT_EQ(stats.GetStatLevel(GameStatType::BotQuantity), 0);
  EXPECT_TRUE(stats.TryBuyStatUpgrade(GameStatType::BotQuantity, 3, true));
  EXPECT_EQ(stats.statsState.goldBarCount, 0);
  EXPECT_EQ(stats.GoldCount(), 500);
  EXPECT_EQ(stats.GetStatLevel(GameStatType::BotQuantity), 1);
}

TEST_F(GameStatsController, NothingIsBoughtAtTheHighestLevelOrWithoutEnoughGold) {
  ::GameStatsController& stats = Make();
  stats.statsState.goldCount = 1000;
  stats.statsState.crusherRangeLevel = 2;
  EXPECT_EQ(stats.GetStatMaxLevel(GameStatType::CrusherRange), 2);
  EXPECT_TRUE(stats.CheckIsStatMaxed(GameStatType::CrusherRange));
  // At a price of 0 the gold cannot be the obstacle, so the refusal comes from the level alone.
  // The next call is the reverse: a free level, but 1001 asked of 1000.
  EXPECT_FALSE(stats.TryBuyStatUpgrade(GameStatType::CrusherRange, 0, false));
  EXPECT_FALSE(stats.TryBuyStatUpgrade(GameStatType::CrusherCapacity, 1001, false));
  EXPECT_EQ(stats.GoldCount(), 1000);
  EXPECT_EQ(stats.GetStatLevel(GameStatType::CrusherCapacity), 0);
}

TEST_F(GameStatsController, ASavedLevelPastTheTableIsTreatedAsMaxedAndReadsTheLastRow) {
  // Level 9 lies far past a table whose last index is 2. It is loaded as it stands, not lowered.
  Save(State(1000, 0, 0, 9, 0, 0, 0));
  ::GameStatsController& stats = Make();
  Journal(stats);
  EXPECT_TRUE(stats.CheckIsStatMaxed(GameStatType::CrusherRange));
  EXPECT_FALSE(stats.TryBuyStatUpgrade(GameStatType::CrusherRange, 10, false));
  EXPECT_EQ(stats.GoldCount(), 1000);
  journal.clear();
  stats.ForceReloadStatState();
  // Size is the second stat announced. The event carries the stored level 9, but the row is
  // clamped to the last one, whose data is 3.
  EXPECT_EQ(journal[1], "size 9 3");
}

TEST_F(GameStatsController, AStatWithoutATableCannotBeBought) {
  ::GameStatsController& stats = Make();
  stats.botSpeedUpgradeValueStorage = nullptr;
  stats.statsState.goldCount = 100;
  Journal(stats);
  // Without a table the highest level is -1, below any real level, and the purchase has to be
  // refused before gold is taken.
  EXPECT_EQ(stats.GetStatMaxLevel(GameStatType::BotSpeed), -1);
  EXPECT_FALSE(stats.TryBuyStatUpgrade(GameStatType::BotSpeed, 10, false));
  EXPECT_EQ(stats.GoldCount(), 100);
  stats.ForceReloadStatState();  // announces a row without data rather than reading past a table
  // Speed is the fifth stat announced, here with its level of 0 and a default row.
  EXPECT_EQ(journal[4], "speed 0 0");
}

TEST_F(GameStatsController, ValuesOutsideTheEnumerationGiveMinusOneOrNone) {
  ::GameStatsController& stats = Make();
  stats.statsState.goldCount = 100;
  // The five stats have the values 0 to 4, so 5 is the first that names none.
  const auto bogus = static_cast<GameStatType>(5);
  EXPECT_EQ(stats.GetStatLevel(bogus), -1);
  EXPECT_EQ(stats.GetStatMaxLevel(bogus), -1);
  EXPECT_EQ(stats.GetStatCallback(bogus), nullptr);
  EXPECT_EQ(stats.GetStatUpgradeValueStorage(bogus), nullptr);
  EXPECT_FALSE(stats.TryIncreaseStatLevel(bogus));
  EXPECT_FALSE(stats.TryBuyStatUpgrade(bogus, 10, false));
  // Returns nothing, so the checks on gold and storage below are what show it had no effect.
  stats.ChangeStatValue(bogus);
  EXPECT_EQ(stats.GoldCount(), 100);
  EXPECT_FALSE(engine().prefs().HasKey(kKey));
}

TEST_F(GameStatsController, IncreasingAtTheHighestLevelKeepsTheLevelAndSaysTrue) {
  ::GameStatsController& stats = Make();
  stats.statsState.crusherCapacityLevel = 2;
  // True does not mean that a level was gained: at level 2 of 2 the level stays put. Code that
  // charges for an upgrade has to check for the maximum itself.
  EXPECT_TRUE(stats.TryIncreaseStatLevel(GameStatType::CrusherCapacity));
  EXPECT_EQ(stats.GetStatLevel(GameStatType::CrusherCapacity), 2);
  EXPECT_TRUE(stats.TryIncreaseStatLevel(GameStatType::CrusherPower));
  EXPECT_EQ(stats.GetStatLevel(GameStatType::CrusherPower), 1);
}

TEST_F(GameStatsController, ForceReloadAnnouncesEveryStatThenTheCurrencies) {
  Save(State(7, 2, 1, 2, 0, 1, 0));
  ::GameStatsController& stats = Make();
  stats.ForceReloadStatState();  // no listeners: nothing happens
  Journal(stats);
  stats.ForceReloadStatState();
  // Each stat entry gives the level and that row's data: power at level 1 reads 2, and capacity at
  // level 0 reads 6. The two currencies come last, with their counts alone.
  EXPECT_THAT(journal, ElementsAre("power 1 2", "size 2 3", "capacity 0 6", "bots 1 1", "speed 0 3", "gold 7",
                                   "bars 2"));
}

TEST_F(GameStatsController, GetLevelPlayerReloadsTheSavedRecord) {
  ::GameStatsController& stats = Make();
  EXPECT_EQ(stats.GetLevel(), 0);
  Save(State(0, 0, 0, 2, 0, 0, 0));
  // GetLevel answers from memory and misses the record just stored; GetLevelPlayer reloads first,
  // which also corrects later GetLevel calls. The level meant is crusherRangeLevel, the fourth
  // member.
  EXPECT_EQ(stats.GetLevel(), 0);
  EXPECT_EQ(stats.GetLevelPlayer(), 2);
  EXPECT_EQ(stats.GetLevel(), 2);
}

TEST_F(GameStatsController, EveryFrameRestoresNormalSpeed) {
  Make();
  // Any other time scale lasts only until the next frame while this controller is in the scene, so
  // slow motion or a pause cannot be made by setting it once.
  Time::SetTimeScale(0.25f);
  StepFrames(1);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(GameStatsController, TheDeveloperButtonsGrantAndUpgradeForFree) {
  ::GameStatsController& stats = Make();
  stats.AddGoldTest();
  stats.AddGoldBarTest();
  stats.UpgradePower();
  stats.UpgradeSize();
  stats.UpgradeCapacity();
  // The gold is still the full 10000 after three upgrades, so none of them was paid for.
  EXPECT_EQ(stats.statsState, State(10000, 15, 1, 1, 1, 0, 0));
}

}  // namespace suite
