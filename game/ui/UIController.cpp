/*
 * Turns bus events, stat notifications and button clicks into panel changes. OnStart registers the
 * handlers, hides what must start hidden and lets SetupStats fill stats_ and subscribe to it. Bus
 * handlers that need data unpack it from a std::any and pass the result to the Toggle helpers,
 * which change scale, active state or alpha. A win passes through a delay to ShowWinPanel, whose
 * button leads to OnWinButtonPressed and on to the next scene.
 */
#include "game/ui/UIController.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/crusher/GameJoystick.h"
#include "game/economy/CurrencyLabel.h"
#include "game/economy/GameStatsController.h"
#include "game/economy/upgrades/UpgradeButton.h"
#include "game/framework/MB_Utilities.h"
#include "game/framework/Utilities.h"
#include "game/framework/Yield_Utilities.h"
#include "game/framework/events/EventController.h"
#include "game/framework/events/EventPayloads.h"
#include "game/framework/ui/UI_ProgressBarController.h"
#include "game/ui/guidance/CursorHandController.h"
#include "game/ui/panels/NextLevelButtonBase.h"

using Ovek_Framework::MB_Utilities;
using Ovek_Framework::Utilities;
using Ovek_Framework::Yield_Utilities;
using Ovek_Framework::Events::EventController;
using Ovek_Framework::Events::ObservedEventType;
using Ovek_Framework::Events::Ovek_EventHandler;

namespace {

// This helper and SetActive skip a null object, so callers can pass the result of get() unchecked.
void ShowScale(Transform* self, bool value) {
  if (self) self->SetLocalScale(value ? Vector3::one : Vector3::zero);
}

void SetActive(GameObject* object, bool value) {
  if (object) object->SetActive(value);
}

}  // namespace

// ---- level text ------------------------------------------------------------------------------------

std::string UIController::LevelText(int32_t level) {
  // Widening before the addition keeps the largest index from overflowing: 2147483647 gives "LEVEL
  // 2147483648", and index 0 gives "LEVEL 1".
  return fmt::format("LEVEL {0}", static_cast<int64_t>(level) + 1);
}

void UIController::SetLevelText(int32_t level) {
  if (Text* text = levelPanel.levelText.get()) text->SetText(LevelText(level));
}

// ---- first frame -----------------------------------------------------------------------------------

void UIController::OnStart() {
  EventController::AddListener(ObservedEventType::UpgradeAreaInteracted,
                               Ovek_EventHandler::HandlerType::Bind(this, &UIController::OnUpgradeAreaInteracted));
  EventController::AddListener(
      ObservedEventType::InsufficientLevelInteractionCommenced,
      Ovek_EventHandler::HandlerType::Bind(this, &UIController::OnInsufficientLevelInteractionCommenced));
  EventController::AddListener(ObservedEventType::LevelProgressChanged,
                               Ovek_EventHandler::HandlerType::Bind(this, &UIController::OnLevelProgressChanged));
  EventController::AddListener(ObservedEventType::LevelWon,
                               Ovek_EventHandler::HandlerType::Bind(this, &UIController::OnLevelWon));

  if (Button* close = upgradePanel.closeButton.get()) close->onClick.Subscribe(this, &UIController::OnUpgradePanelClosed);
  if (Button* win = winPanel.winButton.get()) win->onClick.Subscribe(this, &UIController::OnWinButtonPressed);

  ToggleNeedUpgradePopup(false);
  if (NextLevelButtonBase* next = levelPanel.nextLevelButtonController.get()) next->ToggleSelf(false, true, 1.0f);

  // Must come before the upgrade panel is toggled, because ToggleUpgradePanel refreshes the
  // buttons through stats_, which SetupStats fills in.
  Utilities::With(GameStatsController::Instance(), [this](GameStatsController& stats) { SetupStats(stats); });
  ToggleUpgradePanel(false, true, true);
}

void UIController::SetupStats(GameStatsController& stats) {
  stats_ = &stats;
  if (CurrencyLabel* gold = levelPanel.goldLabel.get()) {
    stats.OnGoldCountChanged.Subscribe(gold, &CurrencyLabel::SetCurrencyValue);
  }
  stats.OnGoldCountChanged.Subscribe(this, &UIController::UpdateUpgradeButtonsClickability);
  stats.OnCrusherlPowerValueChanged.Subscribe(this, &UIController::OnCrusherPowerChanged);
  stats.OnCrusherSizeValueChanged.Subscribe(this, &UIController::OnCrusherSizeChanged);
  stats.OnCrusherCapacityValueChanged.Subscribe(this, &UIController::OnCrusherCapacityChanged);
  stats.OnBotQuantityValueChanged.Subscribe(this, &UIController::OnBotQuantityChanged);
  stats.OnBotSpeedValueChanged.Subscribe(this, &UIController::OnBotSpeedChanged);
  // Runs last, so that notifications raised by the reload find the gold label, the price handlers
  // and the clickability handler already subscribed.
  stats.ForceReloadStatState();
}

// ---- stat notifications ----------------------------------------------------------------------------

namespace {
// The five stat handlers below each pick a button and hand it over here; a button the scene does
// not set is skipped.
void ShowPrice(const Ref<UpgradeButton>& button, int32_t level, const UpgradeData& data) {
  if (UpgradeButton* target = button.get()) target->UpdateState(level, data.price);
}
}  // namespace

void UIController::OnCrusherPowerChanged(int32_t level, UpgradeData data) {
  ShowPrice(upgradePanel.upgradeCrusherPowerButton, level, data);
}
// The size stat feeds the range button, the same one PlaceTutorialFinger picks for isSize.
void UIController::OnCrusherSizeChanged(int32_t level, UpgradeData data) {
  ShowPrice(upgradePanel.upgradeCrusherRangeButton, level, data);
}
void UIController::OnCrusherCapacityChanged(int32_t level, UpgradeData data) {
  ShowPrice(upgradePanel.upgradeCrusherCapacityButton, level, data);
}
void UIController::OnBotQuantityChanged(int32_t level, UpgradeData data) {
  ShowPrice(upgradePanel.upgradeBotQuantityButton, level, data);
}
void UIController::OnBotSpeedChanged(int32_t level, UpgradeData data) {
  ShowPrice(upgradePanel.upgradeBotSpeedButton, level, data);
}

// Runs as a listener on gold changes and also from ToggleUpgradePanel, so it must not assume that
// the count differs from last time.
void UIController::UpdateUpgradeButtonsClickability(int32_t currentGoldCount) {
  struct Entry {
    const Ref<UpgradeButton>& button;
    bool isBot;
  };
  for (const Entry& entry : {Entry{upgradePanel.upgradeCrusherPowerButton, false},
                             Entry{upgradePanel.upgradeCrusherRangeButton, false},
                             Entry{upgradePanel.upgradeCrusherCapacityButton, false},
                             Entry{upgradePanel.upgradeBotQuantityButton, false},
                             Entry{upgradePanel.upgradeBotSpeedButton, true}}) {
    if (UpgradeButton* button = entry.button.get()) button->UpdateButtonClickability(currentGoldCount, entry.isBot);
  }
}

// ---- bus -------------------------------------------------------------------------------------------

void UIController::OnUpgradeAreaInteracted(const std::any& arg) {
  // The pointer form of any_cast yields null on a type mismatch instead of throwing, so an event
  // with another payload type is ignored. The match is exact, with no conversions.
  const auto* data = std::any_cast<UpgradeAreaInteractedData>(&arg);
  if (!data) return;
  // Entering shows the panel with only the pad's own group; leaving sets ignoreDisables, which
  // hides the panel and turns both groups on. Entering a bot pad gives (true, false, false): bot
  // group on, crusher group off.
  ToggleUpgradePanel(data->hasEntered, data->isCrusherUpgradeArea, !data->hasEntered);
}

void UIController::OnInsufficientLevelInteractionCommenced(const std::any& arg) {
  const auto* commenced = std::any_cast<bool>(&arg);
  if (!commenced) return;
  if (*commenced) {
    // A routine from an earlier stop has to end here: its deadline may already have passed, and
    // its next check would hide the popup that is about to be shown.
    if (levelPanel.disableUpgradePopupRoutine.IsRunning()) {
      StopRoutine(levelPanel.disableUpgradePopupRoutine);
      levelPanel.disableUpgradePopupRoutine = {};
    }
    ToggleNeedUpgradePopup(true);
    return;
  }
  // Each stop pushes the deadline on. A stop at 10.0 s sets it to 10.5 s; with checks at 10.00,
  // 10.08 and so on, the one at 10.48 is too early and the one at 10.56 hides the popup.
  levelPanel.disableUpgradePopupTime = Time::time() + kUpgradePopupHideDelay;
  // A running routine reads the deadline afresh at each check, so moving the time is enough and no
  // second routine is started.
  if (!levelPanel.disableUpgradePopupRoutine.IsRunning()) {
    levelPanel.disableUpgradePopupRoutine = StartRoutine(DisableUpgradePopupRoutine());
  }
}

// Has no exit of its own: after hiding the popup it keeps checking until a true payload in
// OnInsufficientLevelInteractionCommenced stops it.
Routine UIController::DisableUpgradePopupRoutine() {
  for (;;) {
    if (Time::time() > levelPanel.disableUpgradePopupTime) ToggleNeedUpgradePopup(false);
    co_await Yield_Utilities::Get(kUpgradePopupCheckInterval);
  }
}

void UIController::OnLevelProgressChanged(const std::any& arg) {
  const auto* completion = std::any_cast<float>(&arg);
  if (!completion) return;
  if (auto* bar = levelPanel.levelProgressBar.get()) bar->SetFillRate(*completion, true);
  NextLevelButtonBase* next = levelPanel.nextLevelButtonController.get();
  // Repeated for each progress event at or above the threshold. With the default of 0.9, a
  // completion of 0.5 leaves the button alone and 0.95 slides it in over one second.
  if (next && *completion >= levelPanel.nextLevelButtonProgressThreshold) next->ToggleSelf(true, false, 1.0f);
}

void UIController::OnLevelWon(const std::any& /*arg*/) {
  // The callback runs after appearanceDelay, when this controller may be gone, so it captures a
  // Ref and checks it instead of capturing this.
  Ref<UIController> self = this;
  MB_Utilities::Execute(winPanel.appearanceDelay, [self] {
    if (UIController* ui = self.get()) ui->ShowWinPanel();
  });
}

void UIController::ShowWinPanel() {
  GameStatsController* stats = stats_.get();
  if (!stats) stats = &GameStatsController::Instance();
  // The total is read when the panel appears, not when the level was won, so gold gained during
  // the delay is included.
  if (Text* total = winPanel.totalMoneyText.get()) total->SetText(fmt::format("{0}", stats->statsState.goldCount));
  ToggleWinPanel(true, false, nullptr);
  ToggleLevelPanel(false);
  ToggleInputPanel(false);
}

// ---- buttons ---------------------------------------------------------------------------------------

void UIController::OnUpgradePanelClosed() { ToggleUpgradePanel(false, false, true); }

void UIController::OnWinButtonPressed() {
  ToggleLevelPanel(true);
  ToggleInputPanel(true);
  ToggleWinPanel(false, false, nullptr);
  OnNextStateButtonPressed.Raise();
  // Drops the handlers bound to this scene's objects, this controller's own among them, before
  // another scene loads; a UIController there adds its own in OnStart.
  EventController::RemoveAllListener();
  SceneManager& scenes = engine().scenes();
  const int32_t next = NextLevelBuildIndex(scenes.activeScene().buildIndex, scenes.sceneCountInBuildSettings());
  if (next >= 0) scenes.LoadScene(next);
}

// With 5 scenes, active index 2 gives 3, since 3 < 4. Active index 3 fails that test (4 < 4) and
// draws from Range(1, 4), which means 1 to 3 because the upper bound is exclusive. The sum is done
// in 64 bits so that it cannot overflow.
int32_t UIController::NextLevelBuildIndex(int32_t activeBuildIndex, int32_t sceneCount) {
  if (int64_t{activeBuildIndex} + 1 < int64_t{sceneCount} - 1) return activeBuildIndex + 1;
  if (sceneCount < 2) return -1;
  return Random::Range(1, sceneCount - 1);
}

// ---- tutorial hand ---------------------------------------------------------------------------------

void UIController::ShowPowerUpgradeTutorialFinger(bool isSize, float delay) {
  Ref<UIController> self = this;
  MB_Utilities::Execute(delay, [self, isSize] {
    if (UIController* ui = self.get()) ui->PlaceTutorialFinger(isSize);
  });
}

void UIController::PlaceTutorialFinger(bool isSize) {
  // Looked up when the delay has ended, so the hand goes to where the button is at that moment.
  UpgradeButton* target =
      (isSize ? upgradePanel.upgradeCrusherRangeButton : upgradePanel.upgradeCrusherCapacityButton).get();
  CursorHandController* hand = tutorialPanel.upgradeFingerController.get();
  if (!target || !hand) return;
  const Canvas* canvas = gameObject().GetComponent<Canvas>();
  // FingerOffset is in the canvas's own units while the button position is a world position, so
  // the offset is multiplied by the canvas scale: a height of 100 at scale 1.5 moves the hand down
  // by 150. Without a Canvas on this object the offset is used as it is.
  const float scale = canvas ? canvas->scaleFactor() : 1.0f;
  hand->SetTutorialHandPosition(target->transform().position(), hand->FingerOffset() * scale);
  hand->Appear(kTutorialFingerDuration);
}

// ---- panels ----------------------------------------------------------------------------------------

void UIController::ToggleUpgradePanel(bool value, bool useCrusherUpgrades, bool ignoreDisables) {
  ShowScale(upgradePanel.self.get(), value);
  SetActive(upgradePanel.crusherUpgradeParent.get(), ignoreDisables || useCrusherUpgrades);
  SetActive(upgradePanel.botUpgradeParent.get(), ignoreDisables || !useCrusherUpgrades);
  // Buttons skip gold changes while their group is inactive; bring them up to the gold of now.
  if (GameStatsController* stats = stats_.get()) UpdateUpgradeButtonsClickability(stats->GoldCount());
}

// The joystick's object is deactivated as well as scaled away, unlike the level panel, which is
// only scaled.
void UIController::ToggleInputPanel(bool value) {
  if (GameJoystick* joystick = joystickPanel.joystick.get()) joystick->gameObject().SetActive(value);
  ShowScale(joystickPanel.self.get(), value);
}

void UIController::ToggleLevelPanel(bool value) { ShowScale(levelPanel.self.get(), value); }

void UIController::ToggleNeedUpgradePopup(bool value) { SetActive(levelPanel.needUpgradePopup.get(), value); }

void UIController::ToggleWinPanel(bool value, bool isInstant, std::function<void()> onCompleteCallback) {
  ShowScale(winPanel.self.get(), value);
  CanvasGroup* group = winPanel.childrenCanvasGroup.get();
  if (!group) return;
  const float alpha = value ? 1.0f : 0.0f;
  if (isInstant) {
    group->SetAlpha(alpha);
    return;
  }
  // The fade ends transitionTime later, so the completion goes through a Ref in case the group is
  // gone by then. The callback is tested because callers pass nullptr, and calling an empty
  // std::function throws.
  Ref<CanvasGroup> fading = group;
  DoFade(*group, alpha, winPanel.transitionTime).OnComplete([fading, callback = std::move(onCompleteCallback)] {
    if (CanvasGroup* done = fading.get()) {
      done->SetInteractable(true);
      done->SetBlocksRaycasts(true);
    }
    if (callback) callback();
  });
}
