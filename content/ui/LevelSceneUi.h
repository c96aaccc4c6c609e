#pragma once
// The portrait screen UI of a level scene, laid out for 1080 x 1920 and scaled to the window by
// its canvas: the level panel (level number, progress bar, gold, need-upgrade popup), the upgrade
// panel, the joystick panel, the win panel and the tutorial hand, all handed to one UIController
// on the canvas object. The controller wires itself to the bus and the stats on its first frame.

#include "engine/core/Ref.h"
#include "engine/ui/Joystick.h"

class Canvas;
class CurrencyLabel;
class Engine;
class GameJoystick;
class RectTransform;
class Text;
class UIController;

struct LevelSceneUiSettings {
  float winAppearanceDelay = 1.5f;  // seconds from the win to the win panel
  float winTransitionTime = 0.4f;   // seconds of the win panel's fade
  JoystickType joystickType = JoystickType::Floating;
};

struct LevelSceneUi {
  Ref<Canvas> canvas;
  Ref<UIController> controller;  // every panel's references are in its scene settings
  Ref<Text> levelText;
  Ref<CurrencyLabel> goldLabel;
  Ref<RectTransform> goldTarget;  // where cash popups fly
  Ref<GameJoystick> joystick;
  Ref<RectTransform> popupLayer;  // parent of the pooled world-anchored popups, above the panels
};

// Builds the UI in `engine` (its own build step, so it may be called inside or outside a scene
// builder).
LevelSceneUi BuildLevelSceneUi(Engine& engine, const LevelSceneUiSettings& settings = {});
