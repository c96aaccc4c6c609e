/*
 * Scales by drawable over window size and flips y about the drawable's height.
 */
#include "engine/platform/PointerMapping.h"

#include <algorithm>

Vector2 PointerMapping::FromWindow(float x, float y) const {
  const float sx = static_cast<float>(drawableWidth) / static_cast<float>(std::max(windowWidth, 1));
  const float sy =
      static_cast<float>(drawableHeight) / static_cast<float>(std::max(windowHeight, 1));
  // With a window 100 high and a drawable 200 high, y = 0 gives 200 - 0.5 * 2 = 199.
  return {(x + 0.5f) * sx, static_cast<float>(drawableHeight) - (y + 0.5f) * sy};
}

Vector2 PointerMapping::FromNormalized(float x, float y) const {
  return {x * static_cast<float>(drawableWidth), (1.0f - y) * static_cast<float>(drawableHeight)};
}
