/*
 * Builds the level's canvas tree in code and hands back references to the parts the rest of the
 * scene needs. Two helpers do the repeated work: one makes an anchored rectangle under a parent,
 * the other puts bold text on such a rectangle. Rectangles are created before the components that
 * point at them, so the controllers can be given their labels and popup target directly. Sibling
 * order matters, since later branches of the canvas draw over earlier ones.
 */
#include "content/LevelUi.h"

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "game/economy/CurrencyController.h"
#include "game/economy/GoldCurrency.h"
#include "game/economy/GoldPopupTarget.h"

namespace {

// With equal anchors the size is the element's own; where the anchors differ it is added to the
// parent's stretch on that axis. The level panel spans x 0 to 1 with a size of 0 by 220, so it is
// as wide as the canvas and 220 high.
RectTransform& Element(const char* name, Transform& parent, Vector2 anchorMin, Vector2 anchorMax,
                       Vector2 position = Vector2::zero, Vector2 size = Vector2::zero) {
  GameObject& go = Engine::Current().CreateObjectWith<RectTransform>(name, &parent);
  auto& rect = static_cast<RectTransform&>(go.transform());
  rect.SetAnchors(anchorMin, anchorMax);
  rect.SetAnchoredPosition(position);
  rect.SetSizeDelta(size);
  return rect;
}

Text& Label(RectTransform& rect, std::string text, int size, TextAnchor alignment) {
  auto& label = rect.gameObject().AddComponent<Text>(std::move(text));
  label.SetFontSize(size);
  label.SetBold(true);
  label.SetAlignment(alignment);
  return label;
}

}  // namespace

LevelUi BuildLevelUi() {
  LevelUi ui;
  Engine& engine = Engine::Current();
  GameObject& root = engine.CreateObjectWith<RectTransform>("Canvas");
  ui.canvas = &root.AddComponent<Canvas>();
  Transform& canvas = root.transform();

  // Level panel across the top.
  RectTransform& levelPanel = Element("LevelPanel", canvas, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -110.0f}, {0.0f, 220.0f});
  RectTransform& levelText = Element("LevelText", levelPanel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {500.0f, 100.0f});
  ui.levelText = &Label(levelText, "LEVEL 1", 72, TextAnchor::MiddleCenter);

  RectTransform& gold = Element("GoldLabel", levelPanel, {0.0f, 0.5f}, {0.0f, 0.5f}, {200.0f, 0.0f}, {300.0f, 100.0f});
  auto& goldBack = gold.gameObject().AddComponent<Image>();
  goldBack.SetShape(ImageShape::RoundedRectangle);
  goldBack.SetColor(Color(0.0f, 0.0f, 0.0f, 0.4f));
  goldBack.SetRaycastTarget(false);
  // Stretched anchors with zero size make the text fill the 300 by 100 back, so the number stays
  // centred in it.
  RectTransform& goldText = Element("Count", gold, {0.0f, 0.0f}, {1.0f, 1.0f});
  auto& count = Label(goldText, "0", 60, TextAnchor::MiddleCenter);
  auto& goldLabel = gold.gameObject().AddComponent<CurrencyLabel>();
  goldLabel.currencyCountText = &count;
  goldLabel.scaleTransitionData = {1.0f, 1.15f, 0.08f};
  gold.gameObject().AddComponent<GoldPopupTarget>();
  ui.goldLabel = &goldLabel;
  ui.goldTarget = &gold;

  // The gold items carried and not yet processed (shown small under the gold).
  RectTransform& items = Element("GoldItems", levelPanel, {0.0f, 0.5f}, {0.0f, 0.5f}, {200.0f, -80.0f}, {200.0f, 50.0f});
  auto& itemCount = Label(items, "0", 36, TextAnchor::MiddleCenter);
  items.gameObject().AddComponent<GoldCurrency>()._count = &itemCount;

  auto& controller = root.AddComponent<UIController>();
  controller.levelPanel.self = &levelPanel;
  controller.levelPanel.levelText = ui.levelText;
  controller.levelPanel.goldLabel = ui.goldLabel;
  ui.controller = &controller;
  // The same rectangle as ui.goldTarget; change both together, or the two will name different
  // popup targets.
  root.AddComponent<CurrencyController>()._popupTarget = &gold;

  // Joystick panel: the lower half of the screen takes the finger; the stick appears under it.
  RectTransform& stickArea = Element("Joystick", canvas, {0.0f, 0.0f}, {1.0f, 0.5f});
  // Fully transparent but left as a raycast target, unlike the ring and knob, so a touch in the
  // area lands on the object that holds the joystick.
  auto& catcher = stickArea.gameObject().AddComponent<Image>();
  catcher.SetColor(Color(0.0f, 0.0f, 0.0f, 0.0f));
  RectTransform& ring = Element("Background", stickArea, {0.5f, 0.5f}, {0.5f, 0.5f}, Vector2::zero, {320.0f, 320.0f});
  auto& ringImage = ring.gameObject().AddComponent<Image>();
  ringImage.SetShape(ImageShape::Ring);
  ringImage.SetColor(Color(1.0f, 1.0f, 1.0f, 0.5f));
  ringImage.SetRaycastTarget(false);
  // A child of the ring, so it moves along when the ring is placed under the finger.
  RectTransform& knob = Element("Handle", ring, {0.5f, 0.5f}, {0.5f, 0.5f}, Vector2::zero, {140.0f, 140.0f});
  auto& knobImage = knob.gameObject().AddComponent<Image>();
  knobImage.SetShape(ImageShape::Circle);
  knobImage.SetColor(Color(1.0f, 1.0f, 1.0f, 0.8f));
  knobImage.SetRaycastTarget(false);
  auto& joystick = stickArea.gameObject().AddComponent<GameJoystick>(JoystickType::Floating);
  joystick.SetBackground(&ring);
  joystick.SetHandle(&knob);
  ui.joystick = &joystick;

  // Popups draw above the panels.
  ui.popupLayer = &Element("Popups", canvas, {0.0f, 0.0f}, {0.0f, 0.0f});
  return ui;
}
