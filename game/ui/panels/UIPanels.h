#pragma once
// The reference groups of the level scene's screen UI, one per panel (scene settings of
// UIController). The upgrade, joystick and level panels are shown at scale one and hidden at scale
// zero of their `self`; their objects stay active.

#include <limits>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class Button;
class CanvasGroup;
class CurrencyLabel;
class CursorHandController;
class GameJoystick;
class GameObject;
class NextLevelButtonBase;
class RectTransform;
class Text;
class UpgradeButton;

namespace Ovek_Framework {
class UI_ProgressBarController;
}

struct UpgradePanel {
  Ref<RectTransform> self;
  Ref<Button> closeButton;
  Ref<GameObject> crusherUpgradeParent;
  Ref<GameObject> botUpgradeParent;
  Ref<UpgradeButton> upgradeCrusherPowerButton;
  Ref<UpgradeButton> upgradeCrusherRangeButton;
  Ref<UpgradeButton> upgradeCrusherCapacityButton;
  Ref<UpgradeButton> upgradeBotQuantityButton;
  Ref<UpgradeButton> upgradeBotSpeedButton;
};

struct JoystickPanel {
  Ref<RectTransform> self;
  Ref<GameJoystick> joystick;
};

struct LevelPanel {
  float nextLevelButtonProgressThreshold = 0.9f;
  Ref<RectTransform> self;
  Ref<CurrencyLabel> goldLabel;
  Ref<GameObject> needUpgradePopup;
  Ref<Text> levelText;
  Ref<Ovek_Framework::UI_ProgressBarController> levelProgressBar;
  Ref<NextLevelButtonBase> nextLevelButtonController;  // optional

  // ---- run time ----
  // Engine time after which the need-upgrade popup is hidden.
  float disableUpgradePopupTime = std::numeric_limits<float>::max();
  RoutineHandle disableUpgradePopupRoutine;
};

struct WinPanel {
  float appearanceDelay = 0.0f;  // seconds from LevelWon to the panel
  float transitionTime = 0.0f;   // seconds of the contents' fade
  Ref<RectTransform> self;
  Ref<Text> totalMoneyText;
  Ref<CanvasGroup> childrenCanvasGroup;
  Ref<Button> winButton;
};

struct TutorialPanel {
  Ref<RectTransform> self;
  Ref<CursorHandController> upgradeFingerController;
};
