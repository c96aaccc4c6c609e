/*
 * Writes a number into a text and plays a grow-and-return tween. Both targets are multiples of the
 * scale captured at creation, not of the current scale, so punches that overlap do not build on
 * each other.
 */
#include "game/economy/CurrencyLabel.h"

#include <charconv>
#include <limits>

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void CurrencyLabel::OnCreate() {
  rt = dynamic_cast<RectTransform*>(&transform());
  initialScale = transform().localScale();
}

void CurrencyLabel::SetCurrencyValue(int32_t value) {
  if (Text* label = currencyCountText.get()) label->SetText(std::to_string(value));
  const float duration = scaleTransitionData.transitionDuration;
  Tweens::Sequence()
      .Append(DoScale(transform(), initialScale * scaleTransitionData.endValue, duration))
      .Append(DoScale(transform(), initialScale * scaleTransitionData.startValue, duration));
}

std::string CurrencyLabel::CountTextValue() const {
  const Text* label = currencyCountText.get();
  return label ? label->text() : std::string();
}

void CurrencyLabel::TestSetCurrencyValue() {
  const std::string text = CountTextValue();
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text has to be a number: "12 g" stops early at the space and an empty text is a
  // parse error.
  if (error != std::errc() || end != text.data() + text.size()) return;
  // Checked in 64 bits before narrowing: 2147483637 still passes, 2147483638 does not.
  if (value + 10 > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min()) return;
  SetCurrencyValue(static_cast<int32_t>(value + 10));
}
