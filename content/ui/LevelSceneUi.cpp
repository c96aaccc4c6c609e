/*
 * Builds the level's screen UI as one object tree under a canvas and hands it to a UIController.
 * Each panel helper returns a struct of references for that controller; the joystick and level
 * helpers also fill the LevelSceneUi result, so the caller and the controller hold references to
 * the same objects. The panels are created in drawing order inside a single build step. The
 * controllers are attached after them, because they take references that the panel helpers
 * produce.
 */
#include "content/ui/LevelSceneUi.h"

#include "content/ui/UiElements.h"
#include "content/ui/UpgradePanelUi.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/crusher/GameJoystick.h"
#include "game/economy/CurrencyController.h"
#include "game/economy/CurrencyLabel.h"
#include "game/economy/GoldCurrency.h"
#include "game/economy/GoldPopupTarget.h"
#include "game/framework/ui/UI_ProgressBarController.h"
#include "game/ui/UIController.h"
#include "game/ui/guidance/CursorHandController.h"
#include "game/ui/panels/ScaleShifter.h"

namespace {

using namespace ui_content;

// Ends 20 units below the gold items, whose lower edge is at 310 + 50 = 360. The need-upgrade
// popup hangs lower still, from 395 to 525, outside this rectangle.
constexpr float kLevelPanelHeight = 380.0f;
const Color kDarkBacking(0.0f, 0.0f, 0.0f, 0.45f);

// Top of the screen, in rows so that long numbers never collide on a narrow phone: the level
// number, the progress bar, the gold (with the gold items under it), then the need-upgrade popup.
LevelPanel BuildLevelPanel(Transform& canvas, LevelSceneUi& out) {
  LevelPanel panel;
  // Anchored to both top corners, so a width delta of zero means the full canvas width, and the
  // top pivot makes the panel hang down from the screen edge.
  RectTransform& self = Element("LevelPanel", canvas,
                                {{0.0f, 1.0f}, {1.0f, 1.0f}, Vector2::zero, {0.0f, kLevelPanelHeight}, {0.5f, 1.0f}});
  panel.self = &self;

  RectTransform& gold = Element("GoldLabel", self, Layout::At({0.0f, 1.0f}, {30.0f, -200.0f}, {360.0f, 100.0f}, {0.0f, 1.0f}));
  Shape(gold, ImageShape::RoundedRectangle, kDarkBacking).SetCornerRadius(50.0f);
  RectTransform& coin = Element("Coin", gold, Layout::At({0.0f, 0.5f}, {50.0f, 0.0f}, {70.0f, 70.0f}));
  Shape(coin, ImageShape::Circle, Color(1.0f, 0.82f, 0.2f));
  // The centre lies 180 + 40 = 220 from the left edge of the backing, so the 270 units run from 85
  // to 355. The count starts exactly where the coin ends (50 + 35) and stops 5 units before the
  // right edge; widening either one makes them overlap.
  RectTransform& goldCount = Element("Count", gold, Layout::At({0.5f, 0.5f}, {40.0f, 0.0f}, {270.0f, 90.0f}));
  auto& goldLabel = gold.gameObject().AddComponent<CurrencyLabel>();
  goldLabel.currencyCountText = &Label(goldCount, "0", 50);
  goldLabel.scaleTransitionData = {1.0f, 1.15f, 0.08f};
  gold.gameObject().AddComponent<GoldPopupTarget>();
  panel.goldLabel = &goldLabel;
  out.goldLabel = &goldLabel;
  // BuildLevelSceneUi later passes this rectangle to the CurrencyController, so it has to be set
  // before that controller is added.
  out.goldTarget = &gold;

  RectTransform& items = Element("GoldItems", self, Layout::At({0.0f, 1.0f}, {30.0f, -310.0f}, {320.0f, 50.0f}, {0.0f, 1.0f}));
  items.gameObject().AddComponent<GoldCurrency>()._count = &Label(items, "0", 38, Color(1.0f, 0.9f, 0.55f));

  RectTransform& level = Element("LevelText", self, Layout::At({0.5f, 1.0f}, {0.0f, -70.0f}, {600.0f, 100.0f}));
  // The first text comes from the controller's own formatter for level 0 instead of a literal, so
  // the wording is kept in one place.
  panel.levelText = &Label(level, UIController::LevelText(0), 64);
  out.levelText = panel.levelText;

  RectTransform& bar = Element("LevelProgress", self, Layout::At({0.5f, 1.0f}, {0.0f, -150.0f}, {560.0f, 40.0f}));
  Shape(bar, ImageShape::RoundedRectangle, kDarkBacking).SetCornerRadius(20.0f);
  RectTransform& fillRect = Element("Fill", bar, Layout::Fill(6.0f));
  Image& fill = Shape(fillRect, ImageShape::RoundedRectangle, Color(0.35f, 0.85f, 0.4f));
  fill.SetCornerRadius(16.0f);
  // A filled image shows progress by uncovering part of itself from the left, so the rectangle and
  // its rounded corners keep their size. An amount of 0 starts the bar empty.
  fill.SetType(ImageType::Filled);
  fill.SetFillMethod(FillMethod::Horizontal);
  fill.SetFillOrigin(FillOrigin::Left);
  fill.SetFillAmount(0.0f);
  auto& progress = bar.gameObject().AddComponent<Ovek_Framework::UI_ProgressBarController>();
  progress.fillImage = &fill;
  panel.levelProgressBar = &progress;

  // The popup breathes while it is up; the controller hides it on its first frame.
  RectTransform& popup = Element("NeedUpgradePopup", self, Layout::At({0.5f, 1.0f}, {0.0f, -460.0f}, {900.0f, 130.0f}));
  Shape(popup, ImageShape::RoundedRectangle, Color(0.9f, 0.3f, 0.2f, 0.92f)).SetCornerRadius(40.0f);
  Label(Element("Text", popup, Layout::Fill(10.0f)), "UPGRADE YOUR CRUSHER!", 52);
  // At the larger scale the 900 unit popup is 972 wide, which still fits the 1080 unit reference
  // width. Raising the factor above 1.2 would push it over the screen edges.
  popup.gameObject().AddComponent<ScaleShifter>().transitionData = {Vector3::one, Vector3(1.08f, 1.08f, 1.0f), 0.35f};
  panel.needUpgradePopup = &popup.gameObject();
  return panel;
}

// The lower half of the screen takes the finger; the stick's ring appears under it.
JoystickPanel BuildJoystickPanel(Transform& canvas, JoystickType type, LevelSceneUi& out) {
  JoystickPanel panel;
  // The anchors span the full width and the lower half of the height, so the zero size delta adds
  // nothing and the panel follows the canvas size.
  RectTransform& self = Element("JoystickPanel", canvas, {{0.0f, 0.0f}, {1.0f, 0.5f}, Vector2::zero, Vector2::zero});
  panel.self = &self;
  RectTransform& area = Element("Joystick", self, Layout::Fill());
  // Fully transparent, yet a raycast target: this image is what lets the empty area receive the
  // finger. The ring and the knob keep the default of letting pointers through, so a touch on them
  // reaches this object, which carries the joystick.
  Shape(area, ImageShape::Rectangle, Color(0.0f, 0.0f, 0.0f, 0.0f), true);
  RectTransform& ring = Element("Background", area, Layout::At({0.5f, 0.5f}, Vector2::zero, {320.0f, 320.0f}));
  Shape(ring, ImageShape::Ring, Color(1.0f, 1.0f, 1.0f, 0.5f));
  // The knob is a child of the ring, so it travels along when the ring is moved and its own
  // position is an offset from the ring's centre.
  RectTransform& knob = Element("Handle", ring, Layout::At({0.5f, 0.5f}, Vector2::zero, {140.0f, 140.0f}));
  Shape(knob, ImageShape::Circle, Color(1.0f, 1.0f, 1.0f, 0.8f));
  auto& joystick = area.gameObject().AddComponent<GameJoystick>(type);
  joystick.SetBackground(&ring);
  joystick.SetHandle(&knob);
  panel.joystick = &joystick;
  out.joystick = &joystick;
  return panel;
}

// Full screen, scaled out and transparent until the level is won.
WinPanel BuildWinPanel(Transform& canvas, const LevelSceneUiSettings& settings) {
  WinPanel panel;
  // Both timings only pass through here; the panel struct carries them to the controller.
  panel.appearanceDelay = settings.winAppearanceDelay;
  panel.transitionTime = settings.winTransitionTime;
  RectTransform& self = Element("WinPanel", canvas, Layout::Fill());
  self.SetLocalScale(Vector3::zero);
  panel.self = &self;

  RectTransform& contents = Element("Contents", self, Layout::Fill());
  auto& group = contents.gameObject().AddComponent<CanvasGroup>();
  // The group starts invisible and also gives up input. Without the raycast switch the full-screen
  // backdrop below, which is a raycast target, could swallow touches meant for the game while
  // nothing is visible.
  group.SetAlpha(0.0f);
  group.SetInteractable(false);
  group.SetBlocksRaycasts(false);
  panel.childrenCanvasGroup = &group;
  // The backdrop catches the finger, so nothing under the panel reacts.
  Shape(contents, ImageShape::Rectangle, Color(0.0f, 0.0f, 0.0f, 0.6f), true);

  RectTransform& card = Element("Card", contents, Layout::At({0.5f, 0.5f}, {0.0f, 60.0f}, {860.0f, 760.0f}));
  Shape(card, ImageShape::RoundedRectangle, Color(0.98f, 0.93f, 0.8f)).SetCornerRadius(48.0f);
  Label(Element("Title", card, Layout::At({0.5f, 1.0f}, {0.0f, -120.0f}, {800.0f, 120.0f})), "LEVEL COMPLETE!", 68,
        Color(0.3f, 0.22f, 0.12f));
  Label(Element("TotalCaption", card, Layout::At({0.5f, 0.5f}, {0.0f, 90.0f}, {600.0f, 70.0f})), "TOTAL GOLD", 50,
        Color(0.45f, 0.38f, 0.3f));
  RectTransform& total = Element("TotalMoney", card, Layout::At({0.5f, 0.5f}, {0.0f, -10.0f}, {600.0f, 120.0f}));
  panel.totalMoneyText = &Label(total, "0", 100, Color(0.85f, 0.6f, 0.05f));

  // Measured from the card's lower edge, the button covers 45 to 195, well below the total, whose
  // lower edge is 310 above the card's bottom.
  RectTransform& button = Element("WinButton", card, Layout::At({0.5f, 0.0f}, {0.0f, 120.0f}, {520.0f, 150.0f}));
  panel.winButton = &MakeButton(button, Color(0.3f, 0.75f, 0.35f));
  Label(Element("Text", button, Layout::Fill()), "CONTINUE", 64);
  return panel;
}

// A white hand whose fingertip is the top of its rectangle; it taps from its bottom pivot.
TutorialPanel BuildTutorialPanel(Transform& canvas) {
  TutorialPanel panel;
  RectTransform& self = Element("TutorialPanel", canvas, Layout::Fill());
  panel.self = &self;
  // The bottom pivot is the point the hand turns around, so the tilt of 15 degrees set below
  // swings the fingertip while the wrist stays put.
  RectTransform& hand = Element("Hand", self, Layout::At({0.5f, 0.5f}, Vector2::zero, {120.0f, 170.0f}, {0.5f, 0.0f}));
  RectTransform& palm = Element("Palm", hand, Layout::At({0.5f, 0.0f}, {0.0f, 55.0f}, {120.0f, 110.0f}));
  Shape(palm, ImageShape::RoundedRectangle, Color(1.0f, 1.0f, 1.0f, 0.95f)).SetCornerRadius(40.0f);
  // The finger covers heights 80 to 170 of the hand and the palm 0 to 110, so they overlap by 30
  // units and read as one shape. Its upper end meets the top of the rectangle exactly.
  RectTransform& finger = Element("Finger", hand, Layout::At({0.5f, 1.0f}, {-18.0f, -45.0f}, {44.0f, 90.0f}));
  Shape(finger, ImageShape::RoundedRectangle, Color(1.0f, 1.0f, 1.0f, 0.95f)).SetCornerRadius(22.0f);
  auto& cursor = hand.gameObject().AddComponent<CursorHandController>();
  cursor.rotationTransitionData = {Vector3::zero, Vector3(0.0f, 0.0f, 15.0f), 0.35f};
  panel.upgradeFingerController = &cursor;
  return panel;
}

}  // namespace

// Element creates its objects through Engine::Current(), not through the parameter, so `engine`
// must be the current engine when this is called. Otherwise the canvas and its children would be
// made by different engines.
LevelSceneUi BuildLevelSceneUi(Engine& engine, const LevelSceneUiSettings& settings) {
  LevelSceneUi ui;
  // Components wait for the end of the build before their life-cycle hooks run. That is why fields
  // can be assigned after AddComponent throughout the helpers; every reference has to be set
  // before EndBuild.
  engine.BeginBuild();
  GameObject& root = engine.CreateObjectWith<RectTransform>("Canvas");
  ui.canvas = &root.AddComponent<Canvas>();
  Transform& canvas = root.transform();

  // Sibling order is drawing order: later panels draw, and take the finger, above earlier ones.
  JoystickPanel joystick = BuildJoystickPanel(canvas, settings.joystickType, ui);
  LevelPanel level = BuildLevelPanel(canvas, ui);
  UpgradePanel upgrades = BuildUpgradePanel(canvas);
  // A point without size in the canvas's lower left corner, so a popup's anchors all fall on that
  // corner and its anchored position counts from there. Its place in the order puts popups above
  // the upgrade panel but below the win panel.
  ui.popupLayer = &Element("Popups", canvas, Layout::At({0.0f, 0.0f}, Vector2::zero, Vector2::zero));
  WinPanel win = BuildWinPanel(canvas, settings);
  TutorialPanel tutorial = BuildTutorialPanel(canvas);

  // Added last among the panel work, since the structs it receives are complete only once every
  // builder has returned.
  auto& controller = root.AddComponent<UIController>();
  controller.upgradePanel = upgrades;
  controller.joystickPanel = joystick;
  controller.levelPanel = level;
  controller.winPanel = win;
  controller.tutorialPanel = tutorial;
  ui.controller = &controller;
  root.AddComponent<CurrencyController>()._popupTarget = ui.goldTarget;
  engine.EndBuild();
  return ui;
}
