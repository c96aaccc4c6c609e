#pragma once
// CurrencyLabel: a label that shows a count and gives a short scale punch on every change.

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/framework/TweenTransitionData.h"

class RectTransform;
class Text;

class CurrencyLabel : public Behaviour {
 public:
  Ref<Text> currencyCountText;
  // Scales to initialScale x endValue, then back to initialScale x startValue, each over
  // transitionDuration.
  TweenTransitionData<float> scaleTransitionData{1.0f, 1.0f, 0.0f};

  // Shows the value and starts a punch; running punches are not stopped.
  void SetCurrencyValue(int32_t value);
  std::string CountTextValue() const;
  // Developer button: shows the current number plus 10 (nothing when the text is not a number).
  void TestSetCurrencyValue();

 protected:
  void OnCreate() override;

 private:
  Ref<RectTransform> rt;
  Vector3 initialScale = Vector3::one;
};
