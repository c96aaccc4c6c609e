/*
 * Queues a two-step scale sequence that finishes at startValue, so each restart continues without
 * a jump; an object without a RectTransform gets no sequence.
 */
#include "game/ui/panels/ScaleShifter.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

void ScaleShifter::OnCreate() {
  rt = dynamic_cast<RectTransform*>(&transform());
  RectTransform* rect = rt.get();
  if (!rect) return;
  const float duration = transitionData.transitionDuration;
  Tweens::Sequence()
      .Append(DoScale(*rect, transitionData.endValue, duration))
      .Append(DoScale(*rect, transitionData.startValue, duration))
      .SetLoops(kInfiniteLoops, LoopType::Restart)
      .SetTarget(*rect);
}
