/*
 * Runs the hand's tapping and its visibility independently: OnCreate starts an endless rotation,
 * while showing and hiding only switch the scale. Callers place the hand with
 * SetTutorialHandPosition and then call Appear, whose routine hides it again.
 */
#include "game/ui/guidance/CursorHandController.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/Yield_Utilities.h"

using Ovek_Framework::Yield_Utilities;

void CursorHandController::OnCreate() {
  // Stays null on a plain Transform, in which case FingerOffset returns zero.
  rt = dynamic_cast<RectTransform*>(&transform());
  initialFingerPosition = transform().position();
  ToggleCursorHand(false);
  const float duration = rotationTransitionData.transitionDuration;
  // The sequence ends at startValue, so each restart goes on from there without a jump.
  Tweens::Sequence()
      .Append(DoRotate(transform(), rotationTransitionData.endValue, duration))
      .Append(DoRotate(transform(), rotationTransitionData.startValue, duration))
      .SetLoops(kInfiniteLoops, LoopType::Restart)
      .SetTarget(transform());
}

void CursorHandController::OnDestroy() { Tweens::KillAll(); }

Vector3 CursorHandController::FingerOffset() const {
  const RectTransform* rect = rt.get();
  return rect ? Vector3(0.0f, -rect->rect().height, 0.0f) : Vector3::zero;
}

void CursorHandController::SetTutorialHandPosition(const Vector3& position, const Vector3& offset) {
  transform().SetPosition(position + offset);
}

void CursorHandController::ResetTutorialHandPosition() { transform().SetPosition(initialFingerPosition); }

void CursorHandController::ToggleCursorHand(bool value) {
  transform().SetLocalScale(value ? Vector3::one : Vector3::zero);
}

// Compares exactly, which works because ToggleCursorHand writes exactly one or zero; any scale in
// between counts as hidden.
bool CursorHandController::IsShown() const { return transform().localScale() == Vector3::one; }

void CursorHandController::Appear(float disableDelay) { StartRoutine(AppearRoutine(disableDelay)); }

Routine CursorHandController::AppearRoutine(float disableDelay) {
  ToggleCursorHand(true);
  // The hand then stays visible until something calls ToggleCursorHand(false).
  if (disableDelay == 0.0f) co_return;
  co_await Yield_Utilities::Get(disableDelay);
  ToggleCursorHand(false);
}
