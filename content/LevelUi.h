#pragma once
// The level scene's screen UI: the level panel (level text, gold label with the popup target) at
// the top and the joystick filling the lower half of the screen.

#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/crusher/GameJoystick.h"
#include "game/economy/CurrencyLabel.h"
#include "game/ui/UIController.h"

struct LevelUi {
  Ref<Canvas> canvas;
  Ref<UIController> controller;
  Ref<Text> levelText;
  Ref<CurrencyLabel> goldLabel;
  Ref<RectTransform> goldTarget;  // where cash popups fly
  Ref<GameJoystick> joystick;
  Ref<RectTransform> popupLayer;  // parent of the pooled world-anchored popups
};

LevelUi BuildLevelUi();
