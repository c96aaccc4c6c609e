#include "content/Autopilot.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/PointerInput.h"
#include "game/crusher/Block.h"
#include "game/crusher/DirtBlock.h"
#include "game/crusher/GameJoystick.h"
#include "game/crusher/Player.h"
#include "game/quarry/CurrentLevelController.h"
#include "game/stack/DepositArea.h"
#include "game/stack/StackController.h"
#include "game/stack/StackItem.h"
#include "game/stack/StackItemGenerator.h"

namespace {
constexpr float kProgressStep = 0.25f;   // metres that count as getting closer
constexpr float kReachableAbove = 1.6f;  // how high above the car's floor a gem can be collected
constexpr float kHeadingBias = 0.8f;     // metres a block straight behind counts as farther away

float FlatDistance(const Vector3& a, const Vector3& b) {
  const float dx = b.x - a.x;
  const float dz = b.z - a.z;
  return std::sqrt(dx * dx + dz * dz);
}
}  // namespace

Autopilot::Autopilot(Engine& engine, Settings settings) : engine_(engine), settings_(settings) {}

bool Autopilot::FindScene() {
  if (!car_) {
    car_ = engine_.FindObjectOfType<Player>();
    stack_ = car_ ? car_->GetComponent<StackController>() : nullptr;
  }
  if (!level_) level_ = engine_.FindObjectOfType<CurrentLevelController>();
  if (!deposit_) deposit_ = engine_.FindObjectOfType<DepositArea>();
  if (!joystick_) joystick_ = engine_.FindObjectOfType<GameJoystick>();
  return car_ && stack_ && level_ && deposit_ && joystick_;
}

void Autopilot::Update() {
  if (!FindScene() || level_->GetCurrentLevel() >= level_->LayerCount()) {
    mode_ = Mode::Idle;
    Lift();
    return;
  }
  const StackController& stack = *stack_;
  if (stack.IsFull() || (stack.Count() >= stack.Capacity() && stack.Capacity() > 0)) mode_ = Mode::Unload;
  if (mode_ == Mode::Unload && stack.IsEmpty()) mode_ = Mode::Mine;
  if (mode_ == Mode::Idle) mode_ = Mode::Mine;

  const Vector3 position = car_->transform().position();
  if (mode_ == Mode::Unload) {
    // Let go inside the area and wait while it unloads; come back if the car coasted out.
    if (InsideDepositArea(position)) {
      Lift();
    } else {
      Steer(position, DepositCentre());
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

bool Autopilot::ChooseTarget(Vector3& target) {
  const Vector3 from = car_->transform().position();
  if (NearestLooseGem(from, target)) return true;
  return NearestBlock(car_->transform(), target);
}

bool Autopilot::GivenUp(const void* key) const {
  const auto it = givenUp_.find(key);
  return it != givenUp_.end() && it->second > engine_.clock().time;
}

void Autopilot::TrackProgress(const void* key, float distance) {
  const double now = engine_.clock().time;
  if (key != targetKey_ || distance < bestDistance_ - kProgressStep) {
    targetKey_ = key;
    bestDistance_ = distance;
    bestTime_ = now;
    return;
  }
  if (now - bestTime_ > settings_.stuckSeconds) {
    givenUp_[key] = now + settings_.giveUpSeconds;
    targetKey_ = nullptr;
  }
}

bool Autopilot::NearestLooseGem(const Vector3& from, Vector3& target) {
  const StackItemGenerator* generator = engine_.FindObjectOfType<StackItemGenerator>();
  if (!generator) return false;
  float best = settings_.gemReach;
  const StackItem* chosen = nullptr;
  for (const StackItem* gem : generator->GetAvailableStackItems()) {
    const Vector3 at = gem->transform().position();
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
    const float cost = distance + kHeadingBias * (1.0f - Vector3::Dot(forward, towards));
    if (cost < bestCost) {
      bestCost = cost;
      chosen = block;
    }
  }
  if (!chosen) return false;
  target = chosen->transform().position();
  TrackProgress(chosen, FlatDistance(from, target));
  return true;
}

Vector3 Autopilot::DepositCentre() const {
  const Collider* volume = deposit_->GetComponent<BoxCollider>();
  return volume ? volume->bounds().center : deposit_->transform().position();
}

bool Autopilot::InsideDepositArea(const Vector3& position) const {
  const Collider* volume = deposit_->GetComponent<BoxCollider>();
  if (!volume) return FlatDistance(position, deposit_->transform().position()) < settings_.padMargin;
  const Bounds bounds = volume->bounds();
  const Vector3 min = bounds.min();
  const Vector3 max = bounds.max();
  const float m = settings_.padMargin;
  return position.x > min.x + m && position.x < max.x - m && position.z > min.z + m && position.z < max.z - m &&
         position.y > min.y && position.y < max.y;
}

void Autopilot::Steer(const Vector3& from, const Vector3& to) {
  Vector2 direction(to.x - from.x, to.z - from.z);
  if (direction.sqrMagnitude() < 1e-6f) direction = Vector2(0.0f, 1.0f);
  stick_ = direction.normalized() * settings_.stickReach;

  RectTransform* ring = joystick_->background();
  const RectTransform& area = static_cast<const RectTransform&>(joystick_->transform());
  if (!holding_) {
    pressPoint_ = area.ScreenRect().center();
    ui::Press(engine_, pressPoint_, settings_.pointerId);
    holding_ = true;
  }
  const float radius = ring ? ring->ScreenRect().width * 0.5f : 100.0f;
  ui::MoveTo(engine_, pressPoint_ + stick_ * radius, settings_.pointerId);
}

void Autopilot::Lift() {
  stick_ = Vector2::zero;
  if (!holding_) return;
  holding_ = false;
  if (joystick_) ui::Release(engine_, pressPoint_, settings_.pointerId);
}
