#pragma once
// GameStatsController: the player's economy — gold, gold bars and the level of each upgradeable
// stat. Loads "StatsState" on creation, saves it after every change and announces every change
// through its own notifications.

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/services/Json.h"
#include "game/economy/GameStatType.h"
#include "game/economy/UpgradeValueStorage.h"
#include "game/framework/ISaving.h"
#include "game/framework/Singleton.h"

// Level and table row of a stat after a change.
using OnStatChangedEventHandler = Handler<int32_t, UpgradeData>;
using StatChangedEvent = Event<int32_t, UpgradeData>;

class GameStatsController : public Ovek_Framework::Singleton<GameStatsController>, public ISaving {
 public:
  static constexpr std::string_view STATS_STATE_PREFS_KEY = "StatsState";

  struct StatsState {
    int32_t goldCount = 0;
    int32_t goldBarCount = 0;
    int32_t crusherPowerLevel = 0;
    int32_t crusherRangeLevel = 0;
    int32_t crusherCapacityLevel = 0;
    int32_t botQuantityLevel = 0;
    int32_t botSpeedLevel = 0;

    StatsState() = default;
    StatsState(int32_t _goldCount, int32_t _goldBarCount, int32_t _crusherPowerLevel,
               int32_t _crusherRangeLevel, int32_t _crusherCapacityLevel, int32_t _botQuantityLevel,
               int32_t _botSpeedLevel)
        : goldCount(_goldCount),
          goldBarCount(_goldBarCount),
          crusherPowerLevel(_crusherPowerLevel),
          crusherRangeLevel(_crusherRangeLevel),
          crusherCapacityLevel(_crusherCapacityLevel),
          botQuantityLevel(_botQuantityLevel),
          botSpeedLevel(_botSpeedLevel) {}
    friend bool operator==(const StatsState&, const StatsState&) = default;
  };

  // ---- scene settings: the upgrade tables ----
  std::shared_ptr<const UpgradeValueStorage> crusherPowerUpgradeValueStorage;
  std::shared_ptr<const UpgradeValueStorage> crusherSizeUpgradeValueStorage;
  std::shared_ptr<const UpgradeValueStorage> crusherCapacityUpgradeValueStorage;
  std::shared_ptr<const UpgradeValueStorage> botQuantityUpgradeValueStorage;
  std::shared_ptr<const UpgradeValueStorage> botSpeedUpgradeValueStorage;

  StatsState statsState;

  Event<int32_t> OnGoldCountChanged;
  Event<int32_t> OnGoldBarCountChanged;
  StatChangedEvent OnCrusherlPowerValueChanged;
  StatChangedEvent OnCrusherSizeValueChanged;
  StatChangedEvent OnCrusherCapacityValueChanged;
  StatChangedEvent OnBotQuantityValueChanged;
  StatChangedEvent OnBotSpeedValueChanged;

  // ---- queries ----
  int32_t GoldCount() const { return statsState.goldCount; }
  // -1 for a value outside the enumeration.
  int32_t GetStatLevel(GameStatType statType) const;
  // The table's row count minus 1; -1 outside the enumeration or without a table.
  int32_t GetStatMaxLevel(GameStatType statType) const;
  bool CheckIsStatMaxed(GameStatType statType) const;
  // None outside the enumeration.
  StatChangedEvent* GetStatCallback(GameStatType statType);
  const UpgradeValueStorage* GetStatUpgradeValueStorage(GameStatType statType) const;
  // The crusher range level.
  int32_t GetLevel() const { return statsState.crusherRangeLevel; }
  // Reloads the saved record, then gives the crusher range level.
  int32_t GetLevelPlayer();

  // ---- changes ----
  // Refused (false, nothing saved or announced) when the count would go below 0 or past the int32 range.
  bool TryChangeGoldCount(int32_t delta);
  bool TryChangeGoldBarCount(int32_t delta);
  // Pays `price` in gold (or gold bars) and raises the stat one level.
  bool TryBuyStatUpgrade(GameStatType statType, int32_t price, bool useGoldBars);
  void ChangeStatValue(GameStatType statType);
  bool TryIncreaseStatLevel(GameStatType statType);
  // Announces every stat, then gold and gold bars, to the current listeners.
  void ForceReloadStatState();

  void SaveData() override;
  void LoadData() override;

  // ---- developer operations ----
  void AddGoldTest() { TryChangeGoldCount(10000); }
  void AddGoldBarTest() { TryChangeGoldBarCount(15); }
  void UpgradePower() { TryBuyStatUpgrade(GameStatType::CrusherPower, 0, false); }
  void UpgradeSize() { TryBuyStatUpgrade(GameStatType::CrusherRange, 0, false); }
  void UpgradeCapacity() { TryBuyStatUpgrade(GameStatType::CrusherCapacity, 0, false); }

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  const int32_t* LevelField(GameStatType statType) const;
  int32_t* LevelField(GameStatType statType);
  bool TryChangeCount(int32_t& count, const Event<int32_t>& changed, int64_t delta);
  // The table row at `level`, clamped to the table; a price of -1 when there is no row at all.
  UpgradeData RowAt(GameStatType statType, int32_t level) const;
  void Announce(GameStatType statType);
};

STRATA_JSON_RECORD(GameStatsController::StatsState, goldCount, goldBarCount, crusherPowerLevel,
                   crusherRangeLevel, crusherCapacityLevel, botQuantityLevel, botSpeedLevel)
