/*
 * Moves the fill image toward a target on each update and reports the resulting fill to listeners.
 * Showing and hiding work on the fill and outline images together, through alpha or scale. Each of
 * the two effects keeps its own sequence handle, so restarting one does not kill the other.
 * Missing images are skipped.
 */
#include "game/framework/ui/ProgressBarBase.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"

namespace Ovek_Framework {

namespace {
void SetAlpha(Image* image, float alpha) {
  if (!image) return;
  // Only alpha is replaced, so a colour set through SetFillColour survives.
  Color colour = image->color();
  colour.a = alpha;
  image->SetColor(colour);
}
}  // namespace

void ProgressBarBase::OnUpdate() {
  Image* image = fillImage.get();
  if (!image) return;
  const float fill = image->fillAmount();
  // Covers a fraction of the remaining gap: fill 0.2, target 1, speed 1 and a 0.1 s frame give
  // 0.28. The clamp stops a long frame from overshooting the target.
  const float next = useLerp ? fill + (targetProgress - fill) * Mathf::Clamp01(fillSpeed * Time::deltaTime())
                             : targetProgress;
  image->SetFillAmount(next);
  // Raised even when the fill did not change, with the value read back from the image.
  OnFillAmountChanged.Raise(image->fillAmount());
}

// With invertProgress, 0.3 is stored as 0.7.
void ProgressBarBase::SetTargetProgress(float value) { targetProgress = invertProgress ? 1.0f - value : value; }

void ProgressBarBase::SetFillColour(const Color& colour) {
  if (Image* image = fillImage.get()) image->SetColor(colour);
}

void ProgressBarBase::ResetImageFill() {
  // The target is left alone, so the next update moves the fill from full toward it again.
  if (Image* image = fillImage.get()) image->SetFillAmount(1.0f);
}

void ProgressBarBase::ToggleProgressBarAlpha(bool value, float transitionDuration) {
  // Killed before the instant path too, or a running fade would overwrite the alpha set there.
  toggleBarAlphaTween.Kill();
  const float endAlpha = value ? 1.0f : 0.0f;
  if (transitionDuration == 0.0f) {
    SetAlpha(fillImage.get(), endAlpha);
    SetAlpha(outlineImage.get(), endAlpha);
    return;
  }
  Sequence sequence = Tweens::Sequence();
  if (Image* fill = fillImage.get()) sequence.Append(DoFade(*fill, endAlpha, transitionDuration));
  // Join runs the outline's fade alongside the fill's instead of after it.
  if (Image* outline = outlineImage.get()) sequence.Join(DoFade(*outline, endAlpha, transitionDuration));
  toggleBarAlphaTween = sequence;
}

void ProgressBarBase::ToggleProgressBarScale(bool value, float transitionDuration) {
  toggleBarScaleTween.Kill();
  const float endScale = value ? 1.0f : 0.0f;
  if (transitionDuration == 0.0f) {
    if (Image* fill = fillImage.get()) fill->transform().SetLocalScale(Vector3::one * endScale);
    if (Image* outline = outlineImage.get()) outline->transform().SetLocalScale(Vector3::one * endScale);
    return;
  }
  Sequence sequence = Tweens::Sequence();
  if (Image* fill = fillImage.get()) sequence.Append(DoScale(fill->transform(), endScale, transitionDuration));
  if (Image* outline = outlineImage.get()) {
    sequence.Join(DoScale(outline->transform(), endScale, transitionDuration));
  }
  // Kept so that the next call can kill it.
  toggleBarScaleTween = sequence;
}

}  // namespace Ovek_Framework
