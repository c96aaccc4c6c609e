#pragma once
// PointerMapping: window coordinates (points, origin top-left, y down) to screen pixels of the
// drawable (origin bottom-left, y up). On a HiDPI display the drawable has more pixels than the
// window has points, so positions scale by drawable / window size.

#include "engine/math/Vector2.h"

struct PointerMapping {
  int windowWidth = 1;
  int windowHeight = 1;
  int drawableWidth = 1;
  int drawableHeight = 1;

  // A mouse position in whole window points; the result is the centre of that point's pixels.
  Vector2 FromWindow(float x, float y) const;
  // A touch position normalised to the window, 0..1 on each axis (y down).
  Vector2 FromNormalized(float x, float y) const;
};
