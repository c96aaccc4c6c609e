/*
 * Keeps a vehicle's carried items as a list whose order decides their place: a new item goes to
 * the end and flies to the slot of that index. Registration tests and records the item at once,
 * then leaves the movement to a routine. Removal works from the end, either plainly or through a
 * cursor that looks for the kind a thresher takes. Count changes are raised as events for
 * listeners such as the full popup. Between a won level and the next start, new items are refused.
 */
#include "game/stack/StackController.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/crusher/VibrationController.h"
#include "game/framework/Yield_Utilities.h"
#include "game/framework/events/EventController.h"
#include "game/stack/CarMaxPopupController.h"
#include "game/stack/StackItem.h"
#include "game/stack/StackItemGenerator.h"
#include "game/stack/ThresherController.h"

using Ovek_Framework::Yield_Utilities;
using Ovek_Framework::Events::EventController;
using Ovek_Framework::Events::ObservedEventType;
using Ovek_Framework::Events::Ovek_EventHandler;

namespace {
constexpr float kInstantGrabDuration = 0.01f;
constexpr float kHopDuration = 0.3f;
constexpr float kHopPower = 0.8f;
constexpr float kHopRotationDegrees = 180.0f;
constexpr float kHopLead = 0.15f;  // seconds of the hop before the slot move starts
}  // namespace

// Fills layer by layer, offset along local z. With 3 bases, height 2 and spacing 0.5, slots 0 to 2
// lie at the bases and slots 3 to 5 lie 0.5 further. Missing bases are skipped, so there may be
// fewer than height times bases.
std::vector<Vector3> StackController::BuildSlotPositions(const std::vector<Ref<Transform>>& bases,
                                                         int32_t height, float spacing) {
  std::vector<Vector3> slots;
  if (height <= 0) return slots;
  slots.reserve(static_cast<size_t>(height) * bases.size());
  for (int32_t layer = 0; layer < height; ++layer) {
    for (const Ref<Transform>& base : bases) {
      if (!base) continue;
      slots.push_back(base->localPosition() + Vector3(0.0f, 0.0f, spacing * static_cast<float>(layer)));
    }
  }
  return slots;
}

void StackController::OnCreate() {
  stackPositions = BuildSlotPositions(stackBasePositions, stackHeight, stackItemDimension.y);
  stackGoldPositions = BuildSlotPositions(stackGoldBasePositions, stackHeight, stackItemDimension.y);
  rng.ResetSeed(Random::Range(0, 2147483647));
  carMaxPopupController = GetComponent<CarMaxPopupController>();
  if (CarMaxPopupController* popup = carMaxPopupController.get()) popup->ToggleVisibility(false);
  EventController::AddListener(ObservedEventType::LevelWon,
                               Ovek_EventHandler::HandlerType::Bind(this, &StackController::OnLevelWon));
  EventController::AddListener(ObservedEventType::LevelStarted,
                               Ovek_EventHandler::HandlerType::Bind(this, &StackController::OnLevelStarted));
}

void StackController::OnStart() { RaiseCountChanged(Capacity()); }

void StackController::OnDisable() {
  for (const Ref<StackItem>& item : stackItems) {
    if (item) item->gameObject().SetActive(false);
  }
}

Vector3 StackController::StackParentPosition() const {
  return stackItemParent ? stackItemParent->position() : transform().position();
}

bool StackController::TryRegisterStackedItem(StackItem* stackItem, bool useObjectProxyJump, bool isInstant) {
  if (!isAcceptingItems || !stackItem) return false;
  // Runs before the tests below, so destroyed entries do not take up capacity.
  DropDestroyedItems();
  // One item is one entry: a gold item keeps a live trigger collider and may touch the detector again.
  if (Contains(stackItem)) return false;
  // A gold item needs the first gold slot to fly to.
  if (stackItem->GetIsGold() && stackGoldPositions.empty()) return false;

  Debug::LogError("start reg");
  const float duration = isInstant ? kInstantGrabDuration : itemGrabDuration;
  // Gold shares the item list but skips the Capacity() test, and each gold item flies to the first
  // gold slot.
  if (stackItem->GetIsGold()) {
    Debug::LogError("is gold");
    stackItems.emplace_back(stackItem);
    StartRoutine(MoveAddedStackItemRoutine(stackItem, stackGoldPositions.front(), useObjectProxyJump, duration));
    const auto goldSlots = static_cast<int32_t>(stackGoldPositions.size());
    RaiseCountChanged(goldSlots);
    if (CarMaxPopupController* popup = carMaxPopupController.get()) popup->ToggleVisibility(Count() == goldSlots);
    return true;
  }

  if (Count() >= Capacity()) return false;
  stackItems.emplace_back(stackItem);
  // The item is already in the list, so its slot is Count() - 1: the first item takes slot 0.
  const Vector3 slot = stackPositions[static_cast<size_t>(Count() - 1)];
  StartRoutine(MoveAddedStackItemRoutine(stackItem, slot, useObjectProxyJump, duration));
  RaiseCountChanged(Capacity());
  if (CarMaxPopupController* popup = carMaxPopupController.get()) {
    popup->ToggleVisibility(static_cast<int32_t>(stackPositions.size()) == Count() + 2);
  }
  return true;
}

// The item is taken as a Ref by value, so the routine can notice after its wait that the object
// was destroyed.
Routine StackController::MoveAddedStackItemRoutine(Ref<StackItem> stackItem, Vector3 stackPosition,
                                                   bool useJump, float duration) {
  if (!stackItem) co_return;
  const Vector3 start = stackItem->transform().position();
  const float sideways = rng.RollRandomFloatInRange(-0.2f, 0.2f);
  const float upwards = rng.RollRandomFloatInRange(0.1f, 0.5f);

  if (useJump) {
    Transform& hopping = stackItem->transform();
    const Vector3 spin = rng.RollRandomUnitVector() * kHopRotationDegrees;
    Tweens::Sequence()
        .Append(DoJump(hopping, start + Vector3(sideways, upwards, 0.0f), kHopPower, 1, kHopDuration))
        .Join(DoLocalRotate(hopping, spin, kHopDuration))
        .SetTarget(hopping);
    // The hop lasts 0.3 seconds, so the move to the slot begins halfway through it.
    co_await Yield_Utilities::Get(kHopLead);
    if (!stackItem) co_return;
  }

  Transform& item = stackItem->transform();
  // The slot is a local position, so the parent must be set before the local move is created.
  item.SetParent(stackItemParent ? stackItemParent.get() : &transform(), true);
  // Relative to the item's present scale: a scale of 2 with a factor of 0.5 ends at 1.
  const Vector3 endScale = item.localScale() * stackItemScaleFactor;
  Tweens::Sequence()
      .Append(DoLocalMove(item, stackPosition, duration))
      .Join(DoLocalRotate(item, stackItemRotation, duration))
      .Join(DoScale(item, endScale, duration))
      .SetTarget(item);
}

// The cursor counts from the top, starting at 1. With items A, B, C, a first call looks at C; if
// its kind is wrong, the call fails and the next one looks at B. A match is removed and sets the
// cursor back to 1. On a mismatch resStackItem still points at the item, which stays in the stack,
// so callers must go by the return value.
bool StackController::TryRetrieveStackedItem(StackItem*& resStackItem, bool& isPlayer,
                                              const ThresherController* thresherController) {
  resStackItem = nullptr;
  isPlayer = false;
  DropDestroyedItems();
  if (IsEmpty() || !thresherController) return false;

  // The list may have shrunk since the last call; a cursor outside 1 to Count() would index past
  // it.
  if (index < 1 || index > Count()) index = 1;
  const size_t position = static_cast<size_t>(Count() - index);
  StackItem* candidate = stackItems[position].get();
  resStackItem = candidate;

  if (candidate->GetTypeItem() != thresherController->GetTypeItem()) {
    ++index;
    if (index > Count()) index = 1;
    return false;
  }

  stackItems.erase(stackItems.begin() + static_cast<std::ptrdiff_t>(position));
  OnStackItemRetrieved.Raise();
  RaiseCountChanged(Capacity());
  // The caller's isPlayer result comes from this setting, together with the vibration.
  if (isCausingVibration) {
    VibrationController::Instance().VibrateMedium();
    isPlayer = true;
  }
  index = 1;
  return true;
}

StackItem* StackController::RetrieveStackItem() {
  DropDestroyedItems();
  if (IsEmpty()) return nullptr;
  StackItem* top = stackItems.back().get();
  stackItems.pop_back();
  OnStackItemRetrieved.Raise();
  RaiseCountChanged(Capacity());
  // Unlike TryRetrieveStackedItem, which hands its item over still active, this returns it
  // deactivated.
  top->gameObject().SetActive(false);
  return top;
}

void StackController::SetStackHeight(int32_t value) {
  stackHeight = value;
  // Slots are ordered by layer, so a greater height only appends new ones and stacked items still
  // match theirs.
  stackPositions = BuildSlotPositions(stackBasePositions, stackHeight, stackItemDimension.y);
  RaiseCountChanged(Capacity());
}

void StackController::RegisterStackController() {
  if (stackItemType != StackItemType::Gem) return;
  StackItemGenerator::Instance().RegisterItemStackController(stackItemType, this);
}

bool StackController::TryDisposeStackItems(const Vector3& /*disposalPosition*/) {
  if (IsEmpty()) return false;
  for (const Ref<StackItem>& item : stackItems) {
    if (!item) continue;
    // Detached first, so the deactivated objects do not stay under the vehicle.
    item->transform().SetParent(nullptr, true);
    item->gameObject().SetActive(false);
  }
  stackItems.clear();
  return true;
}

void StackController::ForceReloadStackState() { RaiseCountChanged(Capacity()); }

void StackController::OnLevelWon(const std::any& /*arg*/) {
  stackItems.clear();
  // Stays off until LevelStarted, so items touched in between cannot enter the emptied stack.
  isAcceptingItems = false;
  OnStackItemCountChanged.Raise(0, Capacity());
}

void StackController::OnLevelStarted(const std::any& /*arg*/) { isAcceptingItems = true; }

void StackController::RaiseCountChanged(int32_t maxCount) { OnStackItemCountChanged.Raise(Count(), maxCount); }

void StackController::DropDestroyedItems() {
  const size_t before = stackItems.size();
  std::erase_if(stackItems, [](const Ref<StackItem>& item) { return !item; });
  // Raised only when something was removed, so routine calls on an intact stack stay silent.
  if (stackItems.size() != before) RaiseCountChanged(Capacity());
}

bool StackController::Contains(const StackItem* item) const {
  return std::any_of(stackItems.begin(), stackItems.end(),
                     [item](const Ref<StackItem>& held) { return held.get() == item; });
}
