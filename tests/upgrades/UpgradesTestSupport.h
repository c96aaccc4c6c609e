#pragma once
// Pieces shared by the upgrade and level-UI tests: upgrade tables, a stats controller with a saved
// record, a roster with a fixed bot count, a bus journal and a stand-in for the next-level button.

#include <any>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "game/economy/GameStatsController.h"
#include "game/economy/upgrades/BotRosterBase.h"
#include "game/framework/events/EventController.h"
#include "game/framework/events/EventPayloads.h"
#include "game/framework/tools/PlayerPrefsWrapper.h"
#include "game/ui/panels/NextLevelButtonBase.h"

namespace upgrades_test {

using Ovek_Framework::Events::EventController;
using Ovek_Framework::Events::ObservedEventType;
using Ovek_Framework::Events::Ovek_EventHandler;

inline std::shared_ptr<const UpgradeValueStorage> Table(std::initializer_list<UpgradeData> rows) {
  auto table = std::make_shared<UpgradeValueStorage>();
  table->elements.assign(rows.begin(), rows.end());
  return table;
}

// Prices: power 60, 160, MAX; range 120, MAX; capacity 80, 220, MAX; bots 300, MAX; bot speed 200, MAX.
inline void ApplyTables(GameStatsController& stats) {
  stats.crusherPowerUpgradeValueStorage = Table({{1, 60}, {2, 160}, {3, -1}});
  stats.crusherSizeUpgradeValueStorage = Table({{1, 120}, {2, -1}});
  stats.crusherCapacityUpgradeValueStorage = Table({{3, 80}, {4, 220}, {5, -1}});
  stats.botQuantityUpgradeValueStorage = Table({{0, 300}, {1, -1}});
  stats.botSpeedUpgradeValueStorage = Table({{1.5f, 200}, {2, -1}});
}

// Saves `saved` under "StatsState" and creates the stats controller that loads it.
inline GameStatsController& MakeStats(Engine& engine, const GameStatsController::StatsState& saved = {}) {
  Ovek_Framework::Tools::PlayerPrefsWrapper::SetString(GameStatsController::STATS_STATE_PREFS_KEY, ToJson(saved));
  engine.BeginBuild();
  auto& stats = engine.CreateObject("GameStatsController").AddComponent<GameStatsController>();
  ApplyTables(stats);
  engine.EndBuild();
  return stats;
}

inline GameStatsController::StatsState Gold(int32_t gold) {
  GameStatsController::StatsState state;
  state.goldCount = gold;
  return state;
}

// A roster that reports the count it is given.
class FixedBotRoster : public BotRosterBase {
 public:
  int32_t count = 0;
  int32_t GetBotCount() override { return count; }
};

// The next-level button's slides, as "in"/"out" with "instant" or the duration.
class RecordingNextLevelButton : public NextLevelButtonBase {
 public:
  std::vector<std::string> toggles;
  void ToggleSelf(bool value, bool isInstant, float duration) override {
    toggles.push_back(fmt::format("{} {}", value ? "in" : "out", isInstant ? "instant" : fmt::format("{}", duration)));
  }
};

// Writes one line per bus event it listens to.
class BusJournal {
 public:
  explicit BusJournal(std::vector<std::string>& lines) : lines_(lines) {}

  void ListenUpgradeArea() {
    EventController::AddListener(ObservedEventType::UpgradeAreaInteracted,
                                 Ovek_EventHandler::HandlerType([this](const std::any& arg) {
                                   const auto* data = std::any_cast<UpgradeAreaInteractedData>(&arg);
                                   lines_.push_back(data ? fmt::format("area entered={} crusher={}", data->hasEntered,
                                                                       data->isCrusherUpgradeArea)
                                                         : "area ?");
                                 }));
  }
  void Listen(ObservedEventType type, std::string line) {
    EventController::AddListener(type, Ovek_EventHandler::HandlerType(
                                           [this, line](const std::any&) { lines_.push_back(line); }));
  }

 private:
  std::vector<std::string>& lines_;
};

}  // namespace upgrades_test
