/*
 * Feeds gems through a level from drop to payout. At start it subscribes to the thresher and the
 * level events and lists the pool's gems once; that list then serves the availability queries, the
 * end sweep and the reset at level start. Drops take an item from the factory, prepare it and
 * throw it. Thresher payouts come back through OnItemProcessed into goldAddedCount, which the
 * sweep publishes.
 */
#include "game/stack/StackItemGenerator.h"

#include <limits>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/tween/Tweens.h"
#include "game/framework/events/EventController.h"
#include "game/stack/GoldBar.h"
#include "game/stack/StackController.h"
#include "game/stack/StackItem.h"
#include "game/stack/StackItemFactory.h"
#include "game/stack/ThresherController.h"

using Ovek_Framework::Events::EventController;
using Ovek_Framework::Events::ObservedEventType;
using Ovek_Framework::Events::Ovek_EventHandler;

namespace {
constexpr float kMinThrowDirectionLength = 0.00001f;
// The sweep's jumps are higher and longer than a deposit's by these bases and spreads.
constexpr float kSweepJumpStrength = 3.5f;
constexpr float kSweepJumpStrengthSpread = 1.5f;
constexpr float kSweepJumpDuration = 16.5f;
constexpr float kSweepJumpDurationSpread = 3.0f;
}  // namespace

void StackItemGenerator::OnCreate() {
  Singleton::OnCreate();
  stackItemFactory = GetComponent<StackItemFactory>();
}

void StackItemGenerator::OnStart() {
  Tweens::SetCapacity(kTweenCapacity, kSequenceCapacity);
  if (ThresherController* thresher = thresherController.get()) {
    thresher->OnItemProcessed.Subscribe(this, &StackItemGenerator::UpdateDepositedGoldCount);
  }
  rng.ResetSeed(Random::Range(0, 2147483647));
  EventController::AddListener(ObservedEventType::LevelStarted,
                               Ovek_EventHandler::HandlerType::Bind(this, &StackItemGenerator::OnLevelStarted));
  EventController::AddListener(ObservedEventType::LevelWon,
                               Ovek_EventHandler::HandlerType::Bind(this, &StackItemGenerator::OnLevelWon));
  // Only the Gem pool is listed, so gold items take no part in the queries, the sweep or the
  // level-start reset. The factory reference comes from OnCreate, which has to run first.
  stackItems.clear();
  if (StackItemFactory* factory = stackItemFactory.get()) {
    for (StackItem* item : factory->GetAllStackItems(StackItemType::Gem)) stackItems.emplace_back(item);
  }
}

StackItem* StackItemGenerator::GeneratePickupStackItem(StackItemType stackItemType, const Vector3& generationPosition) {
  StackItemFactory* factory = stackItemFactory.get();
  if (!factory) return nullptr;
  StackItem* item = factory->GetStackItem(stackItemType);
  if (!item) return nullptr;
  item->transform().SetPosition(generationPosition);
  // ResetSelf clears the previous pickup and makes the body dynamic again, and the object is
  // activated before the throw, so the impulse meets a live body.
  item->ResetSelf();
  item->gameObject().SetActive(true);

  const float sideways = rng.RollRandomFloatMinusOneToOne();
  const Vector3 hop = Vector3::up + Vector3::right * sideways;
  // The hop always points upwards: sideways 1 gives (1, 1, 0), normalised to about (0.71, 0.71,
  // 0), and sideways 0 gives straight up.
  const Vector3 direction = hop.magnitude() > kMinThrowDirectionLength ? hop.normalized() : Vector3::zero;
  const float strength = rng.RollRandomFloatInRange(2.0f, 4.0f);
  const float forwardShare = rng.RollRandomFloatMinusOneToOne();
  // Strength scales only the forward part, whose sign is random: strength 3 with share -0.5 adds
  // -1.5 along forward to the unit-length hop.
  item->AddThrowForce(direction + Vector3::forward * (strength * forwardShare));
  return item;
}

GoldBar* StackItemGenerator::GenerateGoldBar(const Vector3& generationPosition, int32_t rewardedValue) {
  StackItemFactory* factory = stackItemFactory.get();
  if (!factory) return nullptr;
  GoldBar* bar = factory->GetGoldBar();
  if (!bar) return nullptr;
  bar->SetPosition(generationPosition + bar->positionOffset);
  bar->SetRewardValue(rewardedValue);
  bar->ResetSelf();
  return bar;
}

void StackItemGenerator::ProcessUnpickedItems() {
  Debug::LogError("Pick Up all items");
  ThresherController* thresher = thresherController.get();
  for (const Ref<StackItem>& item : stackItems) {
    if (!item || !item->gameObject().activeInHierarchy()) continue;
    // These spreads make multipliers for the thresher's own jump settings: strength lands between
    // 3.5 - 1.5 = 2 and 3.5 + 1.5 = 5, duration between 13.5 and 19.5.
    const float strengthSpread = rng.RollRandomFloatInRange(-kSweepJumpStrengthSpread, kSweepJumpStrengthSpread);
    const float durationSpread = rng.RollRandomFloatInRange(-kSweepJumpDurationSpread, kSweepJumpDurationSpread);
    if (thresher) {
      thresher->AcceptItem(item.get(), false, kSweepJumpStrength + strengthSpread,
                           kSweepJumpDuration + durationSpread);
    }
  }
  // Payouts happen when the jumps land, so the count sent here holds what was deposited before the
  // gems launched above arrive.
  EventController::TriggerEvent(ObservedEventType::UnpickedItemsProcessed, std::any(goldAddedCount));
}

void StackItemGenerator::RegisterItemStackController(StackItemType stackItemType, StackController* stackController) {
  // The latest gem stack to register replaces the one before; other kinds are ignored.
  if (stackItemType == StackItemType::Gem) currentStackController = stackController;
}

bool StackItemGenerator::IsAvailable(const StackItem* item) {
  return item && item->gameObject().activeInHierarchy() &&
         item->CurrentItemState() == StackItemState::AvailableForPickup;
}

bool StackItemGenerator::EvaluateAvailableStackItems(int32_t targetNumber) const {
  if (targetNumber <= 0) return false;
  int32_t available = 0;
  for (const Ref<StackItem>& item : stackItems) {
    if (IsAvailable(item.get()) && ++available >= targetNumber) return true;
  }
  return false;
}

std::vector<StackItem*> StackItemGenerator::GetAvailableStackItems() const {
  std::vector<StackItem*> available;
  for (const Ref<StackItem>& item : stackItems) {
    if (IsAvailable(item.get())) available.push_back(item.get());
  }
  return available;
}

void StackItemGenerator::UpdateDepositedGoldCount(int32_t value) {
  // A sum past the int32 range is refused rather than wrapped.
  const int64_t sum = static_cast<int64_t>(goldAddedCount) + value;
  // With 2147483640 counted, a payout of 10 leaves the total unchanged.
  if (sum > std::numeric_limits<int32_t>::max() || sum < std::numeric_limits<int32_t>::min()) return;
  goldAddedCount = static_cast<int32_t>(sum);
}

void StackItemGenerator::OnLevelStarted(const std::any& /*arg*/) {
  goldAddedCount = 0;
  for (const Ref<StackItem>& item : stackItems) {
    if (!item) continue;
    // Gems may still hang under a stack or the thresher from the last level; detaching them keeps
    // them from following that parent.
    item->transform().SetParent(nullptr, true);
    item->gameObject().SetActive(false);
  }
}

void StackItemGenerator::OnLevelWon(const std::any& /*arg*/) { ProcessUnpickedItems(); }
