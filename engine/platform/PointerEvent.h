#pragma once
// PointerEvent: a mouse button or finger going down, moving or going up, in screen pixels of the
// drawable (origin bottom-left, y up), the space the UI canvases work in.

#include "engine/math/Vector2.h"

struct PointerEvent {
  // Cancel: the pointer went away without a release (the window lost focus).
  enum class Kind { Down, Move, Up, Cancel };
  // The mouse is pointer 0 (Move events with no button held included); fingers count from 1.
  static constexpr int kMousePointer = 0;

  Kind kind = Kind::Move;
  int pointerId = kMousePointer;
  Vector2 position;
};
