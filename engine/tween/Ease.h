#pragma once
// Easing curves: each maps the normalised time t in [0, 1] to the progress of a tween, 0 at t = 0
// and 1 at t = 1, using the classic formulas (Back overshoots by `overshoot`, Elastic uses the
// period 0.3, or 0.45 for InOut).

#include <cstdint>
#include <string_view>

enum class Ease : uint8_t {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr float kDefaultOvershoot = 1.70158f;
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// Progress of `ease` at time t; t is clamped to [0, 1].
float EaseValue(Ease ease, float t, float overshoot = kDefaultOvershoot);

// "Linear", "InSine", ... (for logs and test names).
std::string_view EaseName(Ease ease);
