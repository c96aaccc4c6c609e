#pragma once
// Math_Utilities: linear remapping of a value from one range to another, in single precision.

#include <cstdint>

namespace Ovek_Framework {

class Math_Utilities {
 public:
  // t = (value - aLow) / (aHigh - aLow) clamped to 0..1 (0 when aLow == aHigh);
  // result = (bHigh - bLow) * t + bLow. The integer form truncates toward zero.
  static int32_t Remap(int32_t value, int32_t aLow, int32_t aHigh, int32_t bLow, int32_t bHigh);
  static float Remap(int32_t value, float aLow, float aHigh, float bLow, float bHigh);
  static float Remap(float value, float aLow, float aHigh, float bLow, float bHigh);

  // Truncation toward zero that saturates at the int32 range (NaN gives 0), where a plain cast of
  // an out-of-range float would be undefined.
  static int32_t TruncateToInt(float value);
};

}  // namespace Ovek_Framework
