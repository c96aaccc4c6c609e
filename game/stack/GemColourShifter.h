#pragma once
// GemColourShifter: the shimmer of a loose gem. Its saturation swings as a yoyo tween and the
// material shows HSV(currentH, currentS, currentV) every frame until the gem is picked up; then
// the colour freezes at the start saturation and value.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/framework/TweenTransitionData.h"

class Material;
class StackItem;

class GemColourShifter : public Behaviour {
 public:
  // ---- scene settings ----
  float colourSpreadAmplitude = 0.05f;
  TweenTransitionData<float> hData;
  TweenTransitionData<float> sData;
  TweenTransitionData<float> vData;

  std::shared_ptr<Material> shiftMaterial;  // the renderer's own material instance
  float currentH = 0.0f;
  float currentS = 0.0f;
  float currentV = 0.0f;
  bool isShiftingColour = true;

  // currentH = value + a uniform draw in [-colourSpreadAmplitude, +colourSpreadAmplitude].
  void SetHValue(float value);
  void StopColourShift();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  void ShowColour(float s, float v);

  Ref<StackItem> stackItem;
};
