#pragma once
// CarRotationElementController: the crusher elements of one car. Of its alternative rotating
// elements exactly one is shown (popping in with a bounce), chosen by the crusher-range stat; its
// saws (Ovek_Rotator) spin at the speed the stat gives.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/crusher/cars/Ovek_Rotator.h"
#include "game/framework/TweenTransitionData.h"

class CarRotationElementController : public Behaviour {
 public:
  // ---- scene settings ----
  std::vector<Ref<GameObject>> rotationElements;
  std::vector<Ref<Ovek_Framework::Ovek_Rotator>> rotationData;
  // Pop-in: uniform scale to endValue, then back to startValue, transitionDuration each.
  TweenTransitionData<float> rotationElementScaleData;

  void SetElementRotationSpeed(float value);
  // Shows element `rotationElementIndex` with its pop-in and hides the others; an index outside the
  // list hides them all.
  void UpdateRotationElement(int rotationElementIndex);
  // Scales every saw to its initial scale x value (OutBack).
  void SetElementScale(float value, float duration);
  // World position of the first saw; zero without saws.
  Vector3 RotatorPosition() const;

 private:
  void CaptureInitialScales();

  std::vector<Vector3> initialScales;
  bool scalesCaptured_ = false;
};
