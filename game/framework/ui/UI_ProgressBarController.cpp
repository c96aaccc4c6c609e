/*
 * Moves an image's fill amount toward a stored target, at once or through a per-frame routine.
 * Fill hands the routine a copy of the target when it starts, so SetFillRate has to come first,
 * and a later SetFillRate does not redirect a running animation.
 */
#include "game/framework/ui/UI_ProgressBarController.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"

namespace Ovek_Framework {

void UI_ProgressBarController::SetFillRate(float completion, bool forceFill) {
  targetProgress = completion;
  if (!forceFill) return;
  if (Image* image = fillImage.get()) image->SetFillAmount(completion);
}

void UI_ProgressBarController::EvaluateProgress(EasingFunctionType tweeningFunctionType, float& progress) {
  switch (tweeningFunctionType) {
    case EasingFunctionType::Quadratic: progress = progress * progress; break;
    case EasingFunctionType::Qubic: progress = progress * progress * progress; break;
    default: break;
  }
}

void UI_ProgressBarController::Fill(bool overTime, float duration, EasingFunctionType easingFunctionType) {
  // Stopped before the image check, so two routines never write the same fill in turn.
  StopRoutine(fillRoutine);
  if (!fillImage) return;
  fillRoutine = StartRoutine(overTime ? FillOverTime(targetProgress, duration, easingFunctionType)
                                      : EaseToTarget(targetProgress));
}

Routine UI_ProgressBarController::EaseToTarget(float target) {
  for (;;) {
    Image* image = fillImage.get();
    if (!image) co_return;
    const float fill = image->fillAmount();
    if (std::fabs(target - fill) <= FILL_PRECISION_DELTA) co_return;  // left where it is, not snapped
    // Clamping the step to 0..1 keeps a long frame from overshooting. At fillSpeed 1 and 0.1 s
    // frames, a fill of 0 heading for 1 goes to 0.1, then 0.19.
    image->SetFillAmount(fill + (target - fill) * Mathf::Clamp01(fillSpeed * Time::deltaTime()));
    co_await WaitNextFrame{};
  }
}

Routine UI_ProgressBarController::FillOverTime(float target, float duration, EasingFunctionType easing) {
  Image* image = fillImage.get();
  if (!image) co_return;
  const float start = image->fillAmount();
  // A zero duration skips the loop, so the division never runs and the target is set directly
  // below.
  for (float t = 0.0f; t < duration; t += Time::deltaTime()) {
    float p = t / duration;
    EvaluateProgress(easing, p);
    // Looked up again on each pass, because the image may have gone during the wait.
    if (!(image = fillImage.get())) co_return;
    image->SetFillAmount(start + Mathf::Clamp01(p) * (target - start));
    co_await WaitNextFrame{};
  }
  if ((image = fillImage.get())) image->SetFillAmount(target);
}

}  // namespace Ovek_Framework
