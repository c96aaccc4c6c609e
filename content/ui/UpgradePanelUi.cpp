/*
 * Builds the upgrade panel: a backing with a heading and a close button, and two groups of stat
 * buttons laid over the same area. BuildUpgradeButton makes every stat button from a ButtonLook,
 * linking it to its stat and handing its UpgradeButton component the graphics it works on. The
 * returned struct holds the groups and buttons for whoever drives the panel.
 */
#include "content/ui/UpgradePanelUi.h"

#include "content/ui/UiElements.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/GameStatType.h"
#include "game/economy/upgrades/UpgradeButton.h"

namespace ui_content {

namespace {

// These sizes depend on each other. Three buttons take 2 * 305 + 290 = 900 of the 960 width, with
// gaps of 15, and the 450 units under the title leave 35 above and below the 380 high buttons.
constexpr Vector2 kPanelSize{960.0f, 560.0f};
constexpr float kPanelLift = 200.0f;  // from the bottom of the screen
constexpr float kTitleHeight = 110.0f;
constexpr Vector2 kButtonSize{290.0f, 380.0f};
constexpr float kButtonSpacing = 305.0f;

struct ButtonLook {
  const char* name;
  const char* title;
  GameStatType stat;
  Color icon;
};

// A stat's button: face, icon, title, a money tab with a coin and the price, and a dimmer.
UpgradeButton& BuildUpgradeButton(Transform& group, const ButtonLook& look, float x) {
  RectTransform& rect = Element(look.name, group, Layout::At({0.5f, 0.5f}, {x, 0.0f}, kButtonSize));
  MakeButton(rect, Color(0.98f, 0.93f, 0.8f));
  auto& button = rect.gameObject().AddComponent<UpgradeButton>();
  button.linkedStat = look.stat;
  UpgradeButton::UpgradeButtonVisualElements& visuals = button.visualElements;
  // This is the face that MakeButton added, so MakeButton has to run first.
  visuals.selfImage = rect.gameObject().GetComponent<Image>();

  RectTransform& icon = Element("Icon", rect, Layout::At({0.5f, 1.0f}, {0.0f, -110.0f}, {150.0f, 150.0f}));
  visuals.iconImage = &Shape(icon, ImageShape::Circle, look.icon);
  RectTransform& title = Element("Title", rect, Layout::At({0.5f, 1.0f}, {0.0f, -230.0f}, {280.0f, 60.0f}));
  // The label starts with the stat's title, although the field it is stored in is named for the
  // level.
  visuals.upgradeLevelText = &Label(title, look.title, 44, Color(0.25f, 0.2f, 0.15f));

  RectTransform& tab = Element("MoneyTab", rect, Layout::At({0.5f, 0.0f}, {0.0f, 60.0f}, {250.0f, 90.0f}));
  visuals.moneyTabImage = &Shape(tab, ImageShape::RoundedRectangle, Color(0.2f, 0.6f, 0.25f));
  RectTransform& coin = Element("Coin", tab, Layout::At({0.0f, 0.5f}, {45.0f, 0.0f}, {56.0f, 56.0f}));
  visuals.moneyTabIconImage = &Shape(coin, ImageShape::Circle, Color(1.0f, 0.82f, 0.2f));
  RectTransform& price = Element("Price", tab, Layout::At({0.5f, 0.5f}, {30.0f, 0.0f}, {180.0f, 80.0f}));
  visuals.upgradePriceText = &Label(price, "0", 50);

  // Created last so that it draws over the icon, title and money tab. It does not catch pointers,
  // and it starts inactive, so a new button looks available.
  RectTransform& dimmer = Element("Dimmer", rect, Layout::Fill());
  Shape(dimmer, ImageShape::RoundedRectangle, Color(0.0f, 0.0f, 0.0f, 0.35f));
  dimmer.gameObject().SetActive(false);
  visuals.dimmer = &dimmer.gameObject();
  return button;
}

GameObject& ButtonGroup(const char* name, Transform& panel) {
  Layout area = Layout::Fill();
  // Takes the title strip off the full panel: 560 - 110 = 450 high. Moving the centre down by half
  // the strip, 55, keeps the lower edge on the panel's own.
  area.size = {0.0f, -kTitleHeight};
  area.position = {0.0f, -kTitleHeight * 0.5f};
  return Element(name, panel, area).gameObject();
}

}  // namespace

UpgradePanel BuildUpgradePanel(Transform& canvas) {
  UpgradePanel panel;
  // The bottom pivot makes the lift count from the panel's lower edge, so on the reference screen
  // it covers heights 200 to 760, inside the joystick's lower half.
  RectTransform& self =
      Element("UpgradePanel", canvas, Layout::At({0.5f, 0.0f}, {0.0f, kPanelLift}, kPanelSize, {0.5f, 0.0f}));
  panel.self = &self;
  // The backing lets the finger through, so the stick still works between the buttons.
  Shape(self, ImageShape::RoundedRectangle, Color(0.1f, 0.12f, 0.16f, 0.8f)).SetCornerRadius(36.0f);
  RectTransform& heading = Element("Title", self, Layout::At({0.5f, 1.0f}, {0.0f, -kTitleHeight * 0.5f}, {600.0f, 90.0f}));
  Label(heading, "UPGRADES", 60);

  RectTransform& close = Element("CloseButton", self, Layout::At({1.0f, 1.0f}, {-20.0f, -20.0f}, {100.0f, 100.0f}, {1.0f, 1.0f}));
  panel.closeButton = &MakeButton(close, Color(0.85f, 0.25f, 0.2f));
  // MakeButton always gives a rounded rectangle, so the shape is replaced afterwards on the image
  // it added.
  close.gameObject().GetComponent<Image>()->SetShape(ImageShape::Circle);
  Label(Element("X", close, Layout::Fill()), "X", 56);

  GameObject& crusher = ButtonGroup("CrusherUpgrades", self);
  panel.crusherUpgradeParent = &crusher;
  panel.upgradeCrusherPowerButton = &BuildUpgradeButton(
      crusher.transform(), {"PowerButton", "POWER", GameStatType::CrusherPower, Color(0.9f, 0.3f, 0.25f)}, -kButtonSpacing);
  panel.upgradeCrusherRangeButton = &BuildUpgradeButton(
      crusher.transform(), {"RangeButton", "RANGE", GameStatType::CrusherRange, Color(1.0f, 0.6f, 0.15f)}, 0.0f);
  panel.upgradeCrusherCapacityButton = &BuildUpgradeButton(
      crusher.transform(), {"CapacityButton", "CAPACITY", GameStatType::CrusherCapacity, Color(0.25f, 0.55f, 0.95f)},
      kButtonSpacing);

  GameObject& bots = ButtonGroup("BotUpgrades", self);
  panel.botUpgradeParent = &bots;
  // Two buttons sit half a spacing either side of the middle, at -152.5 and 152.5, which keeps the
  // same 305 between centres as in the crusher row.
  panel.upgradeBotQuantityButton = &BuildUpgradeButton(
      bots.transform(), {"BotQuantityButton", "BOTS", GameStatType::BotQuantity, Color(0.3f, 0.75f, 0.35f)},
      -kButtonSpacing * 0.5f);
  panel.upgradeBotSpeedButton = &BuildUpgradeButton(
      bots.transform(), {"BotSpeedButton", "BOT SPEED", GameStatType::BotSpeed, Color(0.6f, 0.35f, 0.85f)},
      kButtonSpacing * 0.5f);
  return panel;
}

}  // namespace ui_content
