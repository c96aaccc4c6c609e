#pragma once
// ScaleShifter: makes a UI element breathe. From creation on its rect transform scales to
// endValue and back to startValue, each over transitionDuration, for ever.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/framework/TweenTransitionData.h"

class RectTransform;

class ScaleShifter : public Behaviour {
 public:
  // ---- scene setting ----
  TweenTransitionData<Vector3> transitionData{Vector3::one, Vector3::one, 0.0f};

 protected:
  void OnCreate() override;

 private:
  Ref<RectTransform> rt;
};
