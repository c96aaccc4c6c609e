/*
 * Keeps gold, gold bars and five stat levels in one record, written to the prefs as JSON. A
 * purchase runs from a level check through the payment to the level step, and the last two each
 * save and raise events themselves. Three switches map a stat to its level field, its table and
 * its event; a new stat needs an entry in each of them and in the list of ForceReloadStatState.
 */
#include "game/economy/GameStatsController.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "engine/core/Time.h"
#include "game/framework/tools/PlayerPrefsWrapper.h"

using Ovek_Framework::Tools::PlayerPrefsWrapper;

void GameStatsController::OnCreate() {
  Singleton<GameStatsController>::OnCreate();
  // Loading raises no event, so listeners that need the starting values get them through
  // ForceReloadStatState.
  LoadData();
}

// A time scale set elsewhere lasts only until this object's next update.
void GameStatsController::OnUpdate() { Time::SetTimeScale(1.0f); }

// ---- queries -----------------------------------------------------------------------------------

const int32_t* GameStatsController::LevelField(GameStatType statType) const {
  switch (statType) {
    case GameStatType::CrusherPower: return &statsState.crusherPowerLevel;
    case GameStatType::CrusherRange: return &statsState.crusherRangeLevel;
    case GameStatType::CrusherCapacity: return &statsState.crusherCapacityLevel;
    case GameStatType::BotQuantity: return &statsState.botQuantityLevel;
    case GameStatType::BotSpeed: return &statsState.botSpeedLevel;
  }
  // Reached only by a value cast from outside the enumeration. With no default case, the compiler
  // can warn when a new enumerator is not handled.
  return nullptr;
}

int32_t* GameStatsController::LevelField(GameStatType statType) {
  // Casting const away is sound because this overload runs on a non-const object; it keeps the
  // mapping in a single switch.
  return const_cast<int32_t*>(std::as_const(*this).LevelField(statType));
}

int32_t GameStatsController::GetStatLevel(GameStatType statType) const {
  const int32_t* level = LevelField(statType);
  return level ? *level : -1;
}

const UpgradeValueStorage* GameStatsController::GetStatUpgradeValueStorage(GameStatType statType) const {
  switch (statType) {
    case GameStatType::CrusherPower: return crusherPowerUpgradeValueStorage.get();
    // The stat called range uses the table and the event called size.
    case GameStatType::CrusherRange: return crusherSizeUpgradeValueStorage.get();
    case GameStatType::CrusherCapacity: return crusherCapacityUpgradeValueStorage.get();
    case GameStatType::BotQuantity: return botQuantityUpgradeValueStorage.get();
    case GameStatType::BotSpeed: return botSpeedUpgradeValueStorage.get();
  }
  return nullptr;
}

StatChangedEvent* GameStatsController::GetStatCallback(GameStatType statType) {
  switch (statType) {
    case GameStatType::CrusherPower: return &OnCrusherlPowerValueChanged;
    case GameStatType::CrusherRange: return &OnCrusherSizeValueChanged;
    case GameStatType::CrusherCapacity: return &OnCrusherCapacityValueChanged;
    case GameStatType::BotQuantity: return &OnBotQuantityValueChanged;
    case GameStatType::BotSpeed: return &OnBotSpeedValueChanged;
  }
  return nullptr;
}

int32_t GameStatsController::GetStatMaxLevel(GameStatType statType) const {
  if (!LevelField(statType)) return -1;
  const UpgradeValueStorage* table = GetStatUpgradeValueStorage(statType);
  if (!table) return -1;
  // Levels start at 0, so 3 rows give max level 2 and an empty table gives -1.
  return static_cast<int32_t>(table->elements.size()) - 1;
}

bool GameStatsController::CheckIsStatMaxed(GameStatType statType) const {
  // Without a table the maximum is -1, so even level 0 counts as maxed.
  return GetStatLevel(statType) >= GetStatMaxLevel(statType);
}

int32_t GameStatsController::GetLevelPlayer() {
  // Replaces the whole record in memory, counts included, and not just the level returned.
  LoadData();
  return statsState.crusherRangeLevel;
}

UpgradeData GameStatsController::RowAt(GameStatType statType, int32_t level) const {
  const UpgradeValueStorage* table = GetStatUpgradeValueStorage(statType);
  if (!table || table->elements.empty()) return UpgradeData{0.0f, -1.0f};
  const int32_t last = static_cast<int32_t>(table->elements.size()) - 1;
  // A saved level may lie outside the current table: with 5 rows, level 7 reads row 4 and level -2
  // reads row 0.
  return table->elements[static_cast<size_t>(std::clamp(level, 0, last))];
}

// ---- changes -----------------------------------------------------------------------------------

bool GameStatsController::TryChangeCount(int32_t& count, const Event<int32_t>& changed, int64_t delta) {
  // Added in 64 bits so the range test sees the true sum: 2147483640 + 10 is refused instead of
  // wrapping, and 30 - 50 is refused as -20.
  const int64_t sum = int64_t{count} + delta;
  if (sum < 0 || sum > std::numeric_limits<int32_t>::max()) return false;
  count = static_cast<int32_t>(sum);
  // Saved before the event, so a listener that reads the record back finds the new count.
  SaveData();
  changed.Raise(count);
  return true;
}

bool GameStatsController::TryChangeGoldCount(int32_t delta) {
  return TryChangeCount(statsState.goldCount, OnGoldCountChanged, delta);
}

bool GameStatsController::TryChangeGoldBarCount(int32_t delta) {
  return TryChangeCount(statsState.goldBarCount, OnGoldBarCountChanged, delta);
}

bool GameStatsController::TryBuyStatUpgrade(GameStatType statType, int32_t price, bool useGoldBars) {
  // A level at or past the table's end (or no table, or no such stat) buys nothing.
  if (GetStatLevel(statType) >= GetStatMaxLevel(statType)) return false;
  // Widened before the sign change, because negating the lowest int32 value would overflow in 32
  // bits.
  const int64_t cost = -int64_t{price};
  const bool paid = useGoldBars ? TryChangeCount(statsState.goldBarCount, OnGoldBarCountChanged, cost)
                                : TryChangeCount(statsState.goldCount, OnGoldCountChanged, cost);
  if (!paid) return false;
  // The payment is already saved and announced here; this step announces both counts again along
  // with the level.
  ChangeStatValue(statType);
  return true;
}

// False means only that the stat is unknown. At the last row the level stays put and the result is
// still true: with 3 rows, level 2 fails 3 < 3.
bool GameStatsController::TryIncreaseStatLevel(GameStatType statType) {
  int32_t* level = LevelField(statType);
  if (!level) return false;
  const UpgradeValueStorage* table = GetStatUpgradeValueStorage(statType);
  const int64_t rows = table ? static_cast<int64_t>(table->elements.size()) : 0;
  if (int64_t{*level} + 1 < rows) ++*level;
  return true;
}

// The event pointer is used unchecked, so callers must pass a real enumerator. ChangeStatValue
// ensures it through TryIncreaseStatLevel.
void GameStatsController::Announce(GameStatType statType) {
  const int32_t level = GetStatLevel(statType);
  GetStatCallback(statType)->Raise(level, RowAt(statType, level));
}

// Takes no payment; TryBuyStatUpgrade is the path that charges for a level.
void GameStatsController::ChangeStatValue(GameStatType statType) {
  if (!TryIncreaseStatLevel(statType)) return;
  Announce(statType);
  OnGoldCountChanged.Raise(statsState.goldCount);
  OnGoldBarCountChanged.Raise(statsState.goldBarCount);
  SaveData();
}

// Works from the record in memory and does not read the prefs again.
void GameStatsController::ForceReloadStatState() {
  for (GameStatType statType : {GameStatType::CrusherPower, GameStatType::CrusherRange,
                                GameStatType::CrusherCapacity, GameStatType::BotQuantity,
                                GameStatType::BotSpeed}) {
    Announce(statType);
  }
  OnGoldCountChanged.Raise(statsState.goldCount);
  OnGoldBarCountChanged.Raise(statsState.goldBarCount);
}

// ---- saved record ------------------------------------------------------------------------------

void GameStatsController::SaveData() {
  PlayerPrefsWrapper::SetString(STATS_STATE_PREFS_KEY, ToJson(statsState));
}

void GameStatsController::LoadData() {
  // When no record can be parsed, play starts from the defaults, with every count and level at 0.
  statsState = FromJson<StatsState>(PlayerPrefsWrapper::GetString(STATS_STATE_PREFS_KEY)).value_or(StatsState{});
}
