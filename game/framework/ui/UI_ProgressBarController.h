#pragma once
// UI_ProgressBarController: a plain UI bar whose fill is set at once or animated by a routine,
// either easing at fillSpeed or over a fixed duration with an easing curve.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class Image;

namespace Ovek_Framework {

class UI_ProgressBarController : public Behaviour {
 public:
  static constexpr float FILL_PRECISION_DELTA = 0.005f;

  enum class EasingFunctionType : int32_t {
    Linear = 0,
    Quadratic = 1,
    Qubic = 2,
  };

  Ref<Image> fillImage;
  float fillSpeed = 1.0f;
  float targetProgress = 0.0f;

  // Sets the target; with forceFill also the fill, at once.
  void SetFillRate(float completion, bool forceFill);
  // Animates the fill to the target: over `duration` seconds with the easing (overTime), or by
  // easing at fillSpeed until within FILL_PRECISION_DELTA. A new call replaces the running one.
  void Fill(bool overTime, float duration = 0.0f, EasingFunctionType easingFunctionType = EasingFunctionType::Linear);
  // The eased progress: p, p squared or p cubed.
  static void EvaluateProgress(EasingFunctionType tweeningFunctionType, float& progress);

 private:
  Routine EaseToTarget(float target);
  Routine FillOverTime(float target, float duration, EasingFunctionType easing);

  RoutineHandle fillRoutine;
};

}  // namespace Ovek_Framework
