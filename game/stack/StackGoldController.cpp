/*
 * Rebuilds carried items from the two saved counters. The delayed routine reads both counts, finds
 * the stack among its ancestors and feeds it copies. These go through the stack's ordinary
 * registration, so its capacity and slot limits still apply.
 */
#include "game/stack/StackGoldController.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "game/economy/GoldCurrency.h"
#include "game/framework/Yield_Utilities.h"
#include "game/framework/tools/PlayerPrefsWrapper.h"
#include "game/stack/StackController.h"
#include "game/stack/StackItem.h"

using Ovek_Framework::Yield_Utilities;
using Ovek_Framework::Tools::PlayerPrefsWrapper;

void StackGoldController::OnStart() { StartRoutine(RestoreRoutine()); }

Routine StackGoldController::RestoreRoutine() {
  co_await Yield_Utilities::Get(kRestoreDelay);
  const Transform* parent = transform().parent();
  if (!parent || !parent->gameObject().activeInHierarchy()) co_return;

  _countGold = PlayerPrefsWrapper::GetInt(GoldCurrency::PREFS_KEY);
  _countGem = PlayerPrefsWrapper::GetInt(StackItem::GEM_COUNT_PREFS_KEY);
  linkedStack = GetComponentInParent<StackController>();
  Debug::LogError("Count gem " + std::to_string(_countGem));
  if (!linkedStack) co_return;
  Debug::LogError(linkedStack->gameObject().name());

  // Passing true for gold makes ProcessPickup switch off a gold item's collider, which it would
  // otherwise leave alone; a gem's collider goes off with either value.
  Restore(_goldStackItem, _countGold, true);
  Restore(_gemStackItem, _countGem, false);
}

void StackGoldController::Restore(const Prefab& stackItemTemplate, int32_t count, bool isTryGold) {
  for (int32_t i = 0; i < count; ++i) {
    StackController* stack = linkedStack.get();
    if (!stack) return;
    GameObject* copy = Instantiate(stackItemTemplate, transform().position(), Quaternion::identity);
    if (!copy) return;  // no template to copy
    StackItem* item = copy->GetComponent<StackItem>();
    // Only an accepted copy is marked collected. The true for isSale skips the saved gem counter,
    // so 5 saved gems stay 5 rather than growing to 10.
    if (item && stack->TryRegisterStackedItem(item, true, false)) item->ProcessPickup(isTryGold, true);
  }
}
