#pragma once
// ThresherController: turns items into gold. An accepted item jumps onto the thresher's surface,
// counts as a drop when it lands, sinks and is deactivated (back to its pool). Every
// gemsForGoldUnit gem drops (every gold item) pay gold through GameStatsController and, for the
// player, send cash popups to the gold counter. A thresher accepts one kind of item.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "game/framework/Ovek_Rng.h"
#include "game/stack/StackItemType.h"

class Collider;
class RectTransform;
class StackItem;

struct ThresherTransitionData {
  float transitionDuration = 0.25f;  // seconds of the jump in; also the unloading interval
  float transitionJumpStrength = 1.0f;
  float sinkDelay = 0.15f;  // seconds between landing and sinking
  Vector3 sinkDepth;
  float sinkTransitionDuration = 1.0f;
};

class ThresherController : public Behaviour {
 public:
  static constexpr int kGoldPopupCount = 10;
  static constexpr float kGoldPopupInterval = 0.1f;  // seconds

  // ---- scene settings ----
  float gemsForGoldUnit = 2.0f;  // gem drops per payout
  int32_t depositReward = 1;     // gold per gem payout
  int32_t depositRewardGold = 1;  // gold per gold item
  Ref<Collider> thresherSurfaceBounds;  // its world bounds are the landing area
  ThresherTransitionData thresherTransitionData;
  Ref<RectTransform> popupTarget;  // where cash popups fly (the gold counter)
  TypeItem _typeItem = TypeItem::Gem;

  Event<int32_t> OnItemProcessed;  // the gold amount of a payout

  float GemsForGoldUnit() const { return gemsForGoldUnit; }
  float TransitionDuration() const { return thresherTransitionData.transitionDuration; }
  TypeItem GetTypeItem() const { return _typeItem; }
  // Drops since the last payout.
  float AcceptedGemCount() const { return acceptedGemCount; }

  // Takes the item off whatever holds it and jumps it in; an item of the other kind is ignored.
  void AcceptItem(StackItem* item, bool generatePopups, float jumpStrengthMultiplier,
                  float jumpDurationMultiplier);
  // Counts one drop and pays when a unit is complete; true when gold was paid.
  bool TryProcessDrop(const Vector3& popupOrigin, bool generatePopups, bool isGold);
  // One cash popup from the pool flying from `originPosition` to popupTarget; skipped when the
  // pool has none free.
  void GenerateAcceptPopup(const Vector3& originPosition);
  // Ten popups, one every 0.1 s.
  Routine GenerateGoldPopup(Vector3 popupOrigin);
  // A random point in the landing area (the thresher's own position without a surface collider).
  Vector3 GetJumpDestination();
  // Debugging aid: one cash popup at the thresher's position.
  void Test();

 protected:
  void OnCreate() override;

 private:
  Ovek_Framework::Ovek_Rng rng;
  float acceptedGemCount = 0.0f;
};
