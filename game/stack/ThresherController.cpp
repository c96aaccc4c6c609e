/*
 * Consumes items of one kind and turns them into gold. AcceptItem starts a tween sequence whose
 * landing callback calls TryProcessDrop; that counts the drop, lowers the matching counter and,
 * once enough have gathered, changes the gold total, raises OnItemProcessed and may launch popups.
 * The item then sinks, is detached and deactivated. Payment therefore follows the landing, not the
 * call to AcceptItem.
 */
#include "game/stack/ThresherController.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/CashPopup.h"
#include "game/economy/GameStatsController.h"
#include "game/economy/GoldCurrency.h"
#include "game/framework/Yield_Utilities.h"
#include "game/framework/pooling/PoolController.h"
#include "game/framework/tools/PlayerPrefsWrapper.h"
#include "game/stack/StackItem.h"

using Ovek_Framework::Yield_Utilities;
using Ovek_Framework::Tools::PlayerPrefsWrapper;

namespace {
// One processed gem less in the saved counter, never below 0.
void CountProcessedGem() {
  const int64_t saved = PlayerPrefsWrapper::GetInt(StackItem::GEM_COUNT_PREFS_KEY);
  // The int64 keeps saved - 1 from wrapping at the int32 minimum, and a saved 0 stays 0.
  PlayerPrefsWrapper::SetInt(StackItem::GEM_COUNT_PREFS_KEY, static_cast<int32_t>(std::max<int64_t>(0, saved - 1)));
}
}  // namespace

void ThresherController::OnCreate() { rng.ResetSeed(Random::Range(0, 2147483647)); }

Vector3 ThresherController::GetJumpDestination() {
  if (Collider* surface = thresherSurfaceBounds.get()) return rng.RollRandomPointInBounds(surface->bounds());
  return transform().position();
}

void ThresherController::AcceptItem(StackItem* item, bool generatePopups, float jumpStrengthMultiplier,
                                    float jumpDurationMultiplier) {
  if (!item || item->GetTypeItem() != _typeItem) return;
  // Picked once, because the jump, the popup and the sink all need the same point; another call
  // could roll a different one.
  const Vector3 destination = GetJumpDestination();
  const ThresherTransitionData& data = thresherTransitionData;
  Transform& moving = item->transform();
  // The callbacks run later in the sequence, when either object may be gone, hence the Refs that
  // they test before use.
  Ref<StackItem> accepted = item;
  Ref<ThresherController> self = this;

  Tweens::Sequence()
      .AppendCallback([accepted, self] {
        if (accepted && self) accepted->transform().SetParent(&self->transform(), true);
      })
      .Append(DoJump(moving, destination, data.transitionJumpStrength * jumpStrengthMultiplier, 1,
                     data.transitionDuration * jumpDurationMultiplier))
      .AppendCallback([accepted, self, destination, generatePopups] {
        if (accepted && self) self->TryProcessDrop(destination, generatePopups, accepted->GetIsGold());
      })
      .AppendInterval(data.sinkDelay)
      .Append(DoMove(moving, destination + data.sinkDepth, data.sinkTransitionDuration))
      .AppendCallback([accepted] {
        if (!accepted) return;
        accepted->transform().SetParent(nullptr, true);
        accepted->gameObject().SetActive(false);
      })
      .SetTarget(moving);
}

bool ThresherController::TryProcessDrop(const Vector3& popupOrigin, bool generatePopups, bool isGold) {
  acceptedGemCount += 1.0f;
  float unit = 1.0f;
  if (isGold) {
    if (GoldCurrency* goldCurrency = GoldCurrency::Instance()) goldCurrency->Decrement(1);
  } else {
    // Gems add up over several drops: with gemsForGoldUnit at 3, two drops return false and the
    // third pays and restarts the count. A gold item keeps unit 1 and pays on its own.
    unit = gemsForGoldUnit;
    CountProcessedGem();
  }
  if (acceptedGemCount < unit) return false;

  acceptedGemCount = 0.0f;
  const int32_t amount = isGold ? depositRewardGold : depositReward;
  // A payout the stats refuse (the gold count would leave the int32 range) is not announced.
  if (!GameStatsController::Instance().TryChangeGoldCount(amount)) return false;
  // The item generator adds this amount to its level total.
  OnItemProcessed.Raise(amount);

  if (generatePopups) {
    if (isGold) {
      StartRoutine(GenerateGoldPopup(popupOrigin));
    } else {
      GenerateAcceptPopup(popupOrigin);
    }
  }
  return true;
}

void ThresherController::GenerateAcceptPopup(const Vector3& originPosition) {
  GameObject* pooled = PoolController::Instance().GetPooledElement(PoolController::PooledObjectType::CashPopup);
  if (!pooled) return;
  CashPopup* popup = pooled->GetComponent<CashPopup>();
  if (!popup) {
    pooled->SetActive(false);
    return;
  }
  popup->SetPosition(originPosition);
  popup->InitializeTarget(popupTarget.get());
  popup->Launch();
}

// The origin is taken by value because the routine outlives the callback that started it, and a
// reference could dangle across the waits.
Routine ThresherController::GenerateGoldPopup(Vector3 popupOrigin) {
  for (int i = 0; i < kGoldPopupCount; ++i) {
    GenerateAcceptPopup(popupOrigin);
    co_await Yield_Utilities::Get(kGoldPopupInterval);
  }
}

// Shows a popup without counting or paying anything.
void ThresherController::Test() { GenerateAcceptPopup(transform().position()); }
