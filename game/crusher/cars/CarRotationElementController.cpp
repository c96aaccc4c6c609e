/*
 * Sets the speed and size of a car's saws and switches between its crusher elements. The first
 * scale call records the saws' initial scales and later calls reuse them, so repeated scaling does
 * not compound.
 */
#include "game/crusher/cars/CarRotationElementController.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

using Ovek_Framework::Ovek_Rotator;

void CarRotationElementController::SetElementRotationSpeed(float value) {
  for (const Ref<Ovek_Rotator>& rotator : rotationData) {
    if (Ovek_Rotator* r = rotator.get()) r->rotationSpeed = value;
  }
}

void CarRotationElementController::UpdateRotationElement(int rotationElementIndex) {
  const float duration = rotationElementScaleData.transitionDuration;
  for (size_t i = 0; i < rotationElements.size(); ++i) {
    GameObject* element = rotationElements[i].get();
    if (!element) continue;
    if (static_cast<int>(i) != rotationElementIndex) {
      element->SetActive(false);
      continue;
    }
    element->SetActive(true);
    Transform& t = element->transform();
    // The two scalings run one after the other, so a transitionDuration of 0.2 gives a pop of 0.4
    // seconds. Asking for the element already shown plays it again.
    Tweens::Sequence()
        .Append(DoScale(t, rotationElementScaleData.endValue, duration))
        .Append(DoScale(t, rotationElementScaleData.startValue, duration))
        .SetEase(Ease::OutBounce)
        .SetTarget(t);
  }
}

void CarRotationElementController::CaptureInitialScales() {
  if (scalesCaptured_) return;
  scalesCaptured_ = true;
  for (const Ref<Ovek_Rotator>& rotator : rotationData) {
    const Ovek_Rotator* r = rotator.get();
    // A missing saw still gets an entry, which keeps the indices of initialScales in step with
    // rotationData.
    initialScales.push_back(r ? r->transform().localScale() : Vector3::one);
  }
}

void CarRotationElementController::SetElementScale(float value, float duration) {
  CaptureInitialScales();
  // The second bound leaves out saws added to the list after the scales were captured.
  for (size_t i = 0; i < rotationData.size() && i < initialScales.size(); ++i) {
    if (Ovek_Rotator* r = rotationData[i].get()) {
      DoScale(r->transform(), initialScales[i] * value, duration).SetEase(Ease::OutBack);
    }
  }
}

Vector3 CarRotationElementController::RotatorPosition() const {
  // Only the first entry counts: if it is missing the result is zero, even when later saws exist.
  if (rotationData.empty() || !rotationData.front()) return Vector3::zero;
  return rotationData.front()->transform().position();
}
