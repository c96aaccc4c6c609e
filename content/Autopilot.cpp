/*
 * Turns the state of the scene into one finger action per frame through a small mode machine.
 * Update refreshes the scene references, settles the mode from the level, the stack and the
 * upgrade buttons, then steers toward one point or lifts the stick and perhaps taps. While mining,
 * the target searches skip whatever is in givenUp_ and report their choice to TrackProgress, which
 * adds entries when the car stops getting nearer. Waits and cooldowns use the engine's clock, so
 * they follow game time.
 */
#include "content/Autopilot.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "game/crusher/Block.h"
#include "game/crusher/DirtBlock.h"
#include "game/crusher/Player.h"
#include "game/economy/upgrades/UpgradeArea.h"
#include "game/economy/upgrades/UpgradeButton.h"
#include "game/quarry/CurrentLevelController.h"
#include "game/stack/DepositArea.h"
#include "game/stack/StackController.h"
#include "game/stack/StackItem.h"
#include "game/stack/StackItemGenerator.h"
#include "game/ui/UIController.h"

namespace {
constexpr float kProgressStep = 0.25f;   // metres that count as getting closer
constexpr float kReachableAbove = 1.6f;  // how high above the car's floor a gem can be collected
constexpr float kHeadingBias = 0.8f;     // metres a block straight behind counts as farther away

float FlatDistance(const Vector3& a, const Vector3& b) {
  const float dx = b.x - a.x;
  const float dz = b.z - a.z;
  return std::sqrt(dx * dx + dz * dz);
}

// The centre of a pad's trigger volume (its position without one).
Vector3 PadCentre(const Component& pad) {
  const Collider* volume = pad.GetComponent<BoxCollider>();
  return volume ? volume->bounds().center : pad.transform().position();
}

// Whether `position` lies inside the pad's volume at least `margin` from its sides.
bool InsidePad(const Component& pad, const Vector3& position, float margin) {
  const Collider* volume = pad.GetComponent<BoxCollider>();
  if (!volume) return FlatDistance(position, pad.transform().position()) < margin;
  const Bounds bounds = volume->bounds();
  const Vector3 min = bounds.min();
  const Vector3 max = bounds.max();
  return position.x > min.x + margin && position.x < max.x - margin && position.z > min.z + margin &&
         position.z < max.z - margin && position.y > min.y && position.y < max.y;
}

// Shown panels stand at scale one, hidden ones at zero.
bool Shown(const RectTransform* panel) { return panel && panel->localScale().x > 0.5f; }
}  // namespace

Autopilot::Autopilot(Engine& engine, Settings settings)
    : engine_(engine), settings_(settings), stickDriver_(engine, settings.pointerId) {}

double Autopilot::Now() const { return engine_.clock().time; }

bool Autopilot::FindScene() {
  // The shown car changes with the range upgrades: the others are hidden.
  if (!car_ || !car_->gameObject().activeInHierarchy()) {
    car_ = engine_.FindObjectOfType<Player>();
    // The stack belongs to the car, so it is replaced together with it; otherwise the fill level
    // of a hidden car would be read.
    stack_ = car_ ? car_->GetComponent<StackController>() : nullptr;
  }
  if (!level_) level_ = engine_.FindObjectOfType<CurrentLevelController>();
  if (!deposit_) deposit_ = engine_.FindObjectOfType<DepositArea>();
  if (!ui_) ui_ = engine_.FindObjectOfType<UIController>();
  if (!generator_) generator_ = engine_.FindObjectOfType<StackItemGenerator>();
  if (!crusherPad_) {
    for (UpgradeArea* pad : engine_.FindObjectsOfType<UpgradeArea>()) {
      if (pad->isCrusherUpgradeArea) crusherPad_ = pad;
    }
  }
  // The UI, the generator and the crusher pad are optional: without them the car still mines and
  // unloads, so code using them checks for null.
  return car_ && stack_ && level_ && deposit_;
}

void Autopilot::Update() {
  if (!FindScene()) {
    mode_ = Mode::Idle;
    Lift();
    return;
  }
  if (level_->GetCurrentLevel() >= level_->LayerCount()) {
    Lift();
    // After the tap wonIn_ equals ui_, so the mode falls back to Idle and the button is not tapped
    // again. A different UIController arms it anew.
    mode_ = WinPanelShown() && wonIn_.get() != ui_.get() ? Mode::Win : Mode::Idle;
    if (mode_ == Mode::Win) UpdateWin();
    return;
  }
  const StackController& stack = *stack_;
  // The capacity test keeps an empty stack of capacity 0 from counting as full through 0 >= 0.
  const bool full = stack.IsFull() || (stack.Count() >= stack.Capacity() && stack.Capacity() > 0);
  if (mode_ == Mode::Idle || mode_ == Mode::Win) mode_ = Mode::Mine;
  // Unloading ends only at empty, not just below full, so the car does not shuttle for single
  // gems. The upgrade check comes last, which sends a full stack to the deposit area first.
  if (mode_ == Mode::Unload && stack.IsEmpty()) mode_ = Mode::Mine;
  if (mode_ == Mode::Mine && full) mode_ = Mode::Unload;
  if (mode_ == Mode::Mine && crusherPad_ && Now() >= nextUpgradeTime_ && BuyableCrusherButton()) {
    mode_ = Mode::Upgrade;
    onPadSince_ = -1.0;
  }

  const Vector3 position = car_->transform().position();
  if (mode_ == Mode::Upgrade) {
    UpdateUpgrade(position);
    return;
  }
  if (mode_ == Mode::Unload) {
    // Let go inside the area and wait while it unloads; come back if the car coasted out.
    if (InsidePad(*deposit_, position, settings_.padMargin)) {
      Lift();
    } else {
      Steer(position, PadCentre(*deposit_));
    }
    return;
  }
  Vector3 target;
  if (!ChooseTarget(target)) {
    Lift();
    return;
  }
  Steer(position, target);
}

// Spans many frames: drive in, lift, wait for the panel, then make one tap per interval. Each
// purchase returns with the mode unchanged, so the next call looks for another buyable button;
// when none is left the panel is closed and the cooldown starts.
void Autopilot::UpdateUpgrade(const Vector3& position) {
  UpgradeArea* pad = crusherPad_.get();
  if (!pad) {
    mode_ = Mode::Mine;
    return;
  }
  if (!InsidePad(*pad, position, settings_.padMargin)) {
    Steer(position, PadCentre(*pad));
    return;
  }
  Lift();
  // Set once per visit, so coasting out and back in does not restart the wait for the panel.
  if (onPadSince_ < 0.0) onPadSince_ = Now();
  if (Now() < nextTapTime_) return;
  if (UpgradePanelShown()) {
    if (UpgradeButton* buyable = BuyableCrusherButton()) {
      if (Button* button = buyable->GetButton()) {
        Tap(*button);
        ++upgradeTaps_;
        return;
      }
    }
    if (Button* close = ui_->GetUpgradePanel().closeButton.get()) {
      Tap(*close);
    }
  } else if (Now() - onPadSince_ < settings_.panelWaitSeconds) {
    return;
  }
  // Done here (or the panel never came): back to work, off the pad.
  nextUpgradeTime_ = Now() + settings_.upgradeCooldown;
  mode_ = Mode::Mine;
}

void Autopilot::UpdateWin() {
  // Win mode is entered only after WinPanelShown found a UI, so ui_ is not null here.
  if (Now() < nextTapTime_) return;
  if (Button* win = ui_->winPanel.winButton.get(); win && win->IsInteractable()) {
    Tap(*win);
    wonIn_ = ui_;
    ++winTaps_;
  }
}

UpgradeButton* Autopilot::BuyableCrusherButton() const {
  const UIController* ui = ui_.get();
  if (!ui) return nullptr;
  const UIController::UpgradePanel& panel = ui->GetUpgradePanel();
  for (const Ref<UpgradeButton>& entry :
       {panel.upgradeCrusherRangeButton, panel.upgradeCrusherPowerButton, panel.upgradeCrusherCapacityButton}) {
    UpgradeButton* upgrade = entry.get();
    // A maxed upgrade or a negative cost is passed over even if its button is clickable. Range is
    // tried first, then power, then capacity.
    if (!upgrade || upgrade->IsMaxLevel() || upgrade->CurrentUpgradeGoldCost() < 0) continue;
    const Button* button = upgrade->GetButton();
    // A button that cannot be paid for shows it by not being clickable.
    if (button && button->IsInteractable()) return upgrade;
  }
  return nullptr;
}

bool Autopilot::UpgradePanelShown() const {
  const UIController* ui = ui_.get();
  return ui && Shown(ui->GetUpgradePanel().self.get()) && ui->GetUpgradePanel().crusherUpgradeParent &&
         ui->GetUpgradePanel().crusherUpgradeParent->activeInHierarchy();
}

bool Autopilot::WinPanelShown() const {
  const UIController* ui = ui_.get();
  if (!ui || !Shown(ui->winPanel.self.get())) return false;
  const CanvasGroup* group = ui->winPanel.childrenCanvasGroup.get();
  return !group || group->alpha() > 0.99f;
}

void Autopilot::Tap(const Button& button) {
  const auto* rect = dynamic_cast<const RectTransform*>(&button.transform());
  if (!rect) return;
  ui::TapOn(engine_, *rect, settings_.pointerId + 1);
  nextTapTime_ = Now() + settings_.tapInterval;
}

bool Autopilot::ChooseTarget(Vector3& target) {
  const Vector3 from = car_->transform().position();
  // A gem in reach ends the search, so TrackProgress sees one target per frame.
  if (NearestLooseGem(from, target)) return true;
  return NearestBlock(car_->transform(), target);
}

bool Autopilot::GivenUp(const void* key) const {
  const auto it = givenUp_.find(key);
  return it != givenUp_.end() && it->second > Now();
}

void Autopilot::TrackProgress(const void* key, float distance) {
  const double now = Now();
  // Only a gain of more than 0.25 m over the best distance restarts the timer: from a best of 4.0
  // m, 3.8 does not count but 3.7 does. The best stays put in between, so a slow approach still
  // adds up. Changing target also restarts it.
  if (key != targetKey_ || distance < bestDistance_ - kProgressStep) {
    targetKey_ = key;
    bestDistance_ = distance;
    bestTime_ = now;
    return;
  }
  if (now - bestTime_ > settings_.stuckSeconds) {
    givenUp_[key] = now + settings_.giveUpSeconds;
    // Forgetting the key gives the target a fresh timer when it is chosen again after its pause.
    targetKey_ = nullptr;
  }
}

bool Autopilot::NearestLooseGem(const Vector3& from, Vector3& target) {
  const StackItemGenerator* generator = generator_.get();
  if (!generator) return false;
  float best = settings_.gemReach;
  const StackItem* chosen = nullptr;
  for (const StackItem* gem : generator->GetAvailableStackItems()) {
    const Vector3 at = gem->transform().position();
    // Gems more than 0.5 m below or 1.6 m above the car's position are left out, since flat
    // distance alone would make them look close.
    if (at.y < from.y - 0.5f || at.y > from.y + kReachableAbove || GivenUp(gem)) continue;
    const float distance = FlatDistance(from, at);
    if (distance < best) {
      best = distance;
      chosen = gem;
    }
  }
  if (!chosen) return false;
  target = chosen->transform().position();
  TrackProgress(chosen, best);
  return true;
}

bool Autopilot::NearestBlock(const Transform& car, Vector3& target) {
  const Vector3 from = car.position();
  const Vector3 forward = car.forward();
  float bestCost = std::numeric_limits<float>::infinity();
  const Block* chosen = nullptr;
  for (const Ref<Block>& entry : level_->BlocksOfLayer(level_->GetCurrentLevel())) {
    const Block* block = entry.get();
    if (!block || !block->gameObject().activeInHierarchy() || GivenUp(block)) continue;
    const Vector3 at = block->transform().position();
    const float distance = FlatDistance(from, at);
    const Vector3 towards = Vector3(at.x - from.x, 0.0f, at.z - from.z).normalized();
    // For a level forward vector the penalty is 0 straight ahead, 0.8 m to the side and 1.6 m
    // straight behind. A block 2 m behind costs 3.6 and loses to one 3.5 m ahead, which saves
    // turning round.
    const float cost = distance + kHeadingBias * (1.0f - Vector3::Dot(forward, towards));
    if (cost < bestCost) {
      bestCost = cost;
      chosen = block;
    }
  }
  if (!chosen) return false;
  target = chosen->transform().position();
  // Progress uses the plain distance, because the cost also drops when the car merely turns.
  TrackProgress(chosen, FlatDistance(from, target));
  return true;
}

void Autopilot::Steer(const Vector3& from, const Vector3& to) {
  Vector2 direction(to.x - from.x, to.z - from.z);
  // Within a millimetre of the target there is no usable direction, so the stick is pushed along
  // +z instead of dropping to zero.
  if (direction.sqrMagnitude() < 1e-6f) direction = Vector2(0.0f, 1.0f);
  // World x and z become stick x and y, always at full reach, so the car is not slowed near its
  // target.
  stick_ = direction.normalized() * settings_.stickReach;
  stickDriver_.Hold(stick_);
}

void Autopilot::Lift() {
  stick_ = Vector2::zero;
  stickDriver_.Release();
}
