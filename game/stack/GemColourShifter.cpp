/*
 * Animates one gem's colour from hue, saturation and value kept as separate numbers. A looping
 * tween writes only currentS, and the frame update turns the three numbers into the material's
 * colour. The item's pickup event ends this by clearing the flag that the update checks.
 */
#include "game/stack/GemColourShifter.h"

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Random.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "game/stack/StackItem.h"

namespace {
constexpr float kMaxShimmerStartDelay = 3.0f;  // seconds
}

void GemColourShifter::OnCreate() {
  stackItem = GetComponent<StackItem>();
  if (StackItem* item = stackItem.get()) item->OnItemPickedUp.Subscribe(this, &GemColourShifter::StopColourShift);
  if (Renderer* renderer = GetComponentInChildren<Renderer>(true)) shiftMaterial = renderer->material();
  currentH = Random::Range(hData.startValue, hData.endValue);
  currentS = sData.startValue;
  currentV = vData.startValue;
}

void GemColourShifter::OnStart() {
  Tweens::To([this] { return currentS; }, [this](float s) { currentS = s; }, sData.endValue, sData.transitionDuration)
      .SetDelay(Random::Range(0.0f, kMaxShimmerStartDelay))
      .SetLoops(kInfiniteLoops, LoopType::Yoyo)
      .SetTarget(*this);
}

void GemColourShifter::OnUpdate() {
  if (isShiftingColour) ShowColour(currentS, currentV);
}

void GemColourShifter::SetHValue(float value) {
  currentH = value + Random::Range(-colourSpreadAmplitude, colourSpreadAmplitude);
}

void GemColourShifter::StopColourShift() {
  // The tween is not stopped here and goes on changing currentS; the cleared flag keeps that from
  // reaching the material, and the start values are shown instead.
  isShiftingColour = false;
  ShowColour(sData.startValue, vData.startValue);
}

void GemColourShifter::ShowColour(float s, float v) {
  if (shiftMaterial) shiftMaterial->SetColor(Color::HSVToRGB(currentH, s, v, true));
}
