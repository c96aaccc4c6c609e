#pragma once
// Options shared by tweens and sequences.

#include <cstdint>

// Loop count meaning "until killed".
inline constexpr int kInfiniteLoops = -1;

// How a tween with several loops begins each loop after the first.
enum class LoopType : uint8_t {
  Restart,      // jumps back to the start and plays forward again
  Yoyo,         // plays backwards every other loop
  Incremental,  // continues from the end by the same change (value tweens; sequences restart)
};

// How rotation shortcuts that take Euler angles travel.
enum class RotateMode : uint8_t {
  Fast,           // the shortest way to the end rotation
  FastBeyond360,  // the Euler values literally, so (0, 720, 0) turns twice around Y
};
