/*
 * Shows a marker arrow and bobs its pivot. The root object carries the world position and the
 * pivot only the local bob, so the two never interfere. EnableArrow and DisableArrow share
 * bobTween and initialPosition, which OnCreate records.
 */
#include "game/ui/guidance/PointingArrowController.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

void PointingArrowController::OnCreate() {
  Singleton::OnCreate();
  arrowRenderer = GetComponentInChildren<Renderer>(true);
  if (Transform* pivot = arrowPivot.get()) initialPosition = pivot->localPosition();
  ToggleSelf(false);
}

void PointingArrowController::ToggleSelf(bool value) {
  if (Renderer* renderer = arrowRenderer.get()) renderer->SetEnabled(value);
}

bool PointingArrowController::IsArrowActive() const {
  const Renderer* renderer = arrowRenderer.get();
  return renderer && renderer->enabled();
}

void PointingArrowController::EnableArrow(const Vector3& worldPointPosition) {
  ToggleSelf(true);
  // A squared length below 1e-10, about 0.00001 units, counts as no point given, and the arrow
  // stays where it is.
  if (worldPointPosition.sqrMagnitude() >= 1e-10f) transform().SetPosition(worldPointPosition);
  Transform* pivot = arrowPivot.get();
  if (!pivot) return;
  const Vector3 p = pivot->localPosition();
  const float duration = pointTransitionData.transitionDuration;
  // Ends any earlier bob first, so that two tweens never drive the same pivot.
  bobTween.Kill();
  bobTween = Tweens::Sequence()
                 .Append(DoLocalMove(*pivot, Vector3(p.x, pointTransitionData.endValue, p.z), duration))
                 .Append(DoLocalMove(*pivot, initialPosition, duration))
                 .SetLoops(kInfiniteLoops, LoopType::Yoyo)
                 .SetTarget(*pivot);
}

void PointingArrowController::DisableArrow() {
  // Must precede the reset, or the running bob would move the pivot away again.
  bobTween.Kill();
  if (Transform* pivot = arrowPivot.get()) pivot->SetLocalPosition(initialPosition);
}
