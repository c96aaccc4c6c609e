#pragma once
// KeyboardStick: the direction keys held down (WASD and the arrows) as a stick vector. Each
// physical key is tracked on its own, so releasing W while Up is still held keeps the stick
// pointing up.

#include <cstdint>

#include "engine/math/Vector2.h"

class KeyboardStick {
 public:
  enum class Key : uint8_t { W, A, S, D, ArrowUp, ArrowLeft, ArrowDown, ArrowRight };

  void SetHeld(Key key, bool held);
  bool IsHeld(Key key) const { return (held_ & Bit(key)) != 0; }
  // Releases every key (the window lost focus and will not see the key-up events).
  void ReleaseAll() { held_ = 0; }

  // (right - left, up - down), normalised; zero when nothing is held or opposite keys cancel out.
  Vector2 value() const;

 private:
  static uint8_t Bit(Key key) { return static_cast<uint8_t>(1u << static_cast<unsigned>(key)); }
  uint8_t held_ = 0;
};
