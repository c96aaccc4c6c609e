/*
 * Maps values between ranges by turning the input into a clamped 0..1 fraction and scaling that
 * onto the target range, with a saturating float-to-int conversion for the integer form.
 */
#include "game/framework/Math_Utilities.h"

#include <cmath>
#include <limits>

namespace Ovek_Framework {

namespace {
// NaN fails both comparisons and passes through unchanged.
float Clamp01(float t) { return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t); }
}  // namespace

int32_t Math_Utilities::Remap(int32_t value, int32_t aLow, int32_t aHigh, int32_t bLow, int32_t bHigh) {
  // Differences of int32 values are taken in 64 bits, so they cannot overflow.
  const float t = aLow == aHigh ? 0.0f
                                : Clamp01(static_cast<float>(int64_t{value} - aLow) /
                                          static_cast<float>(int64_t{aHigh} - aLow));
  return TruncateToInt(static_cast<float>(int64_t{bHigh} - bLow) * t + static_cast<float>(bLow));
}

float Math_Utilities::Remap(int32_t value, float aLow, float aHigh, float bLow, float bHigh) {
  return Remap(static_cast<float>(value), aLow, aHigh, bLow, bHigh);
}

float Math_Utilities::Remap(float value, float aLow, float aHigh, float bLow, float bHigh) {
  // A reversed source range works too: 2.5 in 10..0 gives -7.5 / -10 = 0.75, which becomes 75 on
  // 0..100.
  const float t = aLow == aHigh ? 0.0f : Clamp01((value - aLow) / (aHigh - aLow));
  return (bHigh - bLow) * t + bLow;
}

int32_t Math_Utilities::TruncateToInt(float value) {
  if (std::isnan(value)) return 0;
  // The largest int32 has no exact float form; 2147483648 is the first float above the range,
  // hence the >= test.
  if (value >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

}  // namespace Ovek_Framework
