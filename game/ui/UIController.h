#pragma once
// UIController: owns the level scene's screen-space UI, grouped into five panels (upgrade,
// joystick, level, win, tutorial). From its first frame it follows the bus (upgrade pads, blocks
// above the crusher's level, level progress, the win) and the stats controller's notifications
// (gold label, upgrade prices and clickability). The win panel's button clears the bus and loads
// the next level scene.

#include <any>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/economy/UpgradeValueStorage.h"
#include "game/ui/panels/UIPanels.h"

class GameStatsController;

class UIController : public Behaviour {
 public:
  using UpgradePanel = ::UpgradePanel;
  using JoystickPanel = ::JoystickPanel;
  using LevelPanel = ::LevelPanel;
  using WinPanel = ::WinPanel;
  using TutorialPanel = ::TutorialPanel;

  // Seconds the need-upgrade popup stays after the last interaction above the level stopped.
  static constexpr float kUpgradePopupHideDelay = 0.5f;
  // How often the popup's hide routine looks at the clock.
  static constexpr float kUpgradePopupCheckInterval = 0.08f;
  // How long the tutorial hand stays over the upgrade button.
  static constexpr float kTutorialFingerDuration = 1.5f;

  // ---- scene settings ----
  UpgradePanel upgradePanel;
  JoystickPanel joystickPanel;
  LevelPanel levelPanel;
  WinPanel winPanel;
  TutorialPanel tutorialPanel;

  // Raised when the win panel's button is pressed, before the bus is cleared.
  Event<> OnNextStateButtonPressed;

  const UpgradePanel& GetUpgradePanel() const { return upgradePanel; }

  // Shows "LEVEL {level + 1}" for the zero-based level index.
  void SetLevelText(int32_t level);
  // The text SetLevelText shows for `level`.
  static std::string LevelText(int32_t level);

  // After `delay` seconds, taps the tutorial hand over the range button (isSize) or the capacity
  // button for a moment.
  void ShowPowerUpgradeTutorialFinger(bool isSize, float delay);

  // The build index the win button loads from `activeBuildIndex` in a build list of `sceneCount`
  // scenes: the next one while it lies below the last, else a random level scene 1 .. count - 2.
  // A list too short for that replays scene 1; -1 when there is no level scene at all.
  static int32_t NextLevelBuildIndex(int32_t activeBuildIndex, int32_t sceneCount);

 protected:
  void OnStart() override;

 private:
  void SetupStats(GameStatsController& stats);

  // ---- bus ----
  void OnUpgradeAreaInteracted(const std::any& arg);
  void OnInsufficientLevelInteractionCommenced(const std::any& arg);
  void OnLevelProgressChanged(const std::any& arg);
  void OnLevelWon(const std::any& arg);

  // ---- stats ----
  void OnCrusherPowerChanged(int32_t level, UpgradeData data);
  void OnCrusherSizeChanged(int32_t level, UpgradeData data);
  void OnCrusherCapacityChanged(int32_t level, UpgradeData data);
  void OnBotQuantityChanged(int32_t level, UpgradeData data);
  void OnBotSpeedChanged(int32_t level, UpgradeData data);

  // ---- buttons ----
  void OnUpgradePanelClosed();
  void OnWinButtonPressed();

  // ---- panels ----
  void ToggleUpgradePanel(bool value, bool useCrusherUpgrades, bool ignoreDisables);
  void ToggleInputPanel(bool value);
  void ToggleLevelPanel(bool value);
  void ToggleNeedUpgradePopup(bool value);
  void ToggleWinPanel(bool value, bool isInstant, std::function<void()> onCompleteCallback);
  void UpdateUpgradeButtonsClickability(int32_t currentGoldCount);
  void ShowWinPanel();
  void PlaceTutorialFinger(bool isSize);
  Routine DisableUpgradePopupRoutine();

  Ref<GameStatsController> stats_;
};
