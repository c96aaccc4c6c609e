/*
 * Turns a curve choice and a clamped time into tween progress, and curve values into names.
 * EaseValue evaluates a closed formula per curve; many in-out forms reuse an in curve through
 * InOut, and the bounce family is built on OutBounce. No state is kept between calls.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace {
constexpr float kPi = Mathf::PI;

// Four parabolas of the same steepness that meet at height 1. n is d squared, so the first reaches
// 1 at t = 1/d; the second is centred on 1.5/d and dips to 0.75, since n * (0.5/d)^2 = 0.25 brings
// it back to 1 at both ends.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// In-out from an in curve: the in curve on the first half, its mirror on the second.
template <class In>
float InOut(float t, In in) {
  // With x * x, t = 0.25 gives 0.125 and t = 0.75 gives 0.875. The halves join at 0.5 only if
  // in(1) is 1.
  return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
}
}  // namespace

float EaseValue(Ease ease, float t, float overshoot) {
  t = Mathf::Clamp01(t);
  const float s = overshoot;
  switch (ease) {
    case Ease::Linear: return t;

    case Ease::InSine: return 1.0f - std::cos(t * kPi * 0.5f);
    case Ease::OutSine: return std::sin(t * kPi * 0.5f);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) * 0.5f;

    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad: return InOut(t, [](float x) { return x * x; });

    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1.0f - std::pow(1.0f - t, 3.0f);
    case Ease::InOutCubic: return InOut(t, [](float x) { return x * x * x; });

    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: return 1.0f - std::pow(1.0f - t, 4.0f);
    case Ease::InOutQuart: return InOut(t, [](float x) { return x * x * x * x; });

    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: return 1.0f - std::pow(1.0f - t, 5.0f);
    case Ease::InOutQuint: return InOut(t, [](float x) { return x * x * x * x * x; });

    // At t = 0 the power is 2^-10, about 0.001, so an exact 0 needs its own case.
    case Ease::InExpo: return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo: return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      if (t == 0.0f || t == 1.0f) return t;
      return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) * 0.5f
                      : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) * 0.5f;

    case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
      // fmax stops rounding from giving sqrt a negative argument, which would yield NaN.
      return InOut(t, [](float x) { return 1.0f - std::sqrt(std::fmax(0.0f, 1.0f - x * x)); });

    // Negative until t = s / (s + 1), about 0.63 for the default overshoot: t = 0.5 gives about
    // -0.088.
    case Ease::InBack: return t * t * ((s + 1.0f) * t - s);
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return u * u * ((s + 1.0f) * u + s) + 1.0f;
    }
    case Ease::InOutBack: {
      // InOut halves the curve's height; the larger s2 makes up for it, so the default still dips
      // by about 0.1, as InBack does.
      const float s2 = s * 1.525f;
      return InOut(t, [s2](float x) { return x * x * ((s2 + 1.0f) * x - s2); });
    }

    case Ease::InElastic:
      if (t == 0.0f || t == 1.0f) return t;
      return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * (2.0f * kPi / 3.0f));
    case Ease::OutElastic:
      if (t == 0.0f || t == 1.0f) return t;
      return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * (2.0f * kPi / 3.0f)) + 1.0f;
    case Ease::InOutElastic: {
      // The formula slightly misses 0 and 1 at the ends. At t = 0.5, w is -1 and both branches
      // give 0.5.
      if (t == 0.0f || t == 1.0f) return t;
      const float w = std::sin((20.0f * t - 11.125f) * (2.0f * kPi / 4.5f));
      return t < 0.5f ? -std::pow(2.0f, 20.0f * t - 10.0f) * w * 0.5f
                      : std::pow(2.0f, -20.0f * t + 10.0f) * w * 0.5f + 1.0f;
    }

    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return InOut(t, [](float x) { return 1.0f - OutBounce(1.0f - x); });
  }
  // Reached only by a value outside the enum, which behaves as Linear.
  return t;
}

std::string_view EaseName(Ease ease) {
  // Indexed by the enum value, so the order must match the declaration of Ease.
  static constexpr std::string_view names[kEaseCount] = {
      "Linear",
      "InSine", "OutSine", "InOutSine",
      "InQuad", "OutQuad", "InOutQuad",
      "InCubic", "OutCubic", "InOutCubic",
      "InQuart", "OutQuart", "InOutQuart",
      "InQuint", "OutQuint", "InOutQuint",
      "InExpo", "OutExpo", "InOutExpo",
      "InCirc", "OutCirc", "InOutCirc",
      "InBack", "OutBack", "InOutBack",
      "InElastic", "OutElastic", "InOutElastic",
      "InBounce", "OutBounce", "InOutBounce",
  };
  const int index = static_cast<int>(ease);
  return index >= 0 && index < kEaseCount ? names[index] : "Unknown";
}
