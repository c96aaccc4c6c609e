#pragma once
// ProgressBarBase: a world-anchored bar (fill and outline images) whose fill eases toward a target
// every frame, and which can fade or scale itself in and out.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/tween/Tween.h"
#include "game/framework/ui/WorldUIObjectBase.h"

class Image;

namespace Ovek_Framework {

class ProgressBarBase : public WorldUIObjectBase {
 public:
  Ref<Image> fillImage;
  Ref<Image> outlineImage;
  float fillSpeed = 1.0f;  // easing rate per second
  bool useLerp = true;     // ease toward the target; false: jump to it
  bool invertProgress = false;
  float targetProgress = 1.0f;

  // The current fill, every frame.
  Event<float> OnFillAmountChanged;

  // Stores 1 - value as the target when invertProgress.
  void SetTargetProgress(float value);
  void SetFillColour(const Color& colour);
  void ResetImageFill();
  // Shows (alpha 1) or hides (alpha 0) both images, at once for duration 0, else by a fade. The
  // last call wins: a new one kills the running fade.
  void ToggleProgressBarAlpha(bool value, float transitionDuration);
  // The same with the images' scale (one or zero).
  void ToggleProgressBarScale(bool value, float transitionDuration);

 protected:
  void OnUpdate() override;

  Sequence toggleBarAlphaTween;
  Sequence toggleBarScaleTween;
};

}  // namespace Ovek_Framework
