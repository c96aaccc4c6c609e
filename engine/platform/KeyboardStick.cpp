/*
 * Stores the held keys as bits of one byte and works out the stick direction from them on request.
 */
#include "engine/platform/KeyboardStick.h"

void KeyboardStick::SetHeld(Key key, bool held) {
  if (held) {
    held_ = static_cast<uint8_t>(held_ | Bit(key));
  } else {
    held_ = static_cast<uint8_t>(held_ & ~Bit(key));
  }
}

Vector2 KeyboardStick::value() const {
  const float up = IsHeld(Key::W) || IsHeld(Key::ArrowUp) ? 1.0f : 0.0f;
  const float down = IsHeld(Key::S) || IsHeld(Key::ArrowDown) ? 1.0f : 0.0f;
  const float left = IsHeld(Key::A) || IsHeld(Key::ArrowLeft) ? 1.0f : 0.0f;
  const float right = IsHeld(Key::D) || IsHeld(Key::ArrowRight) ? 1.0f : 0.0f;
  // W with D gives (1, 1), scaled to about (0.707, 0.707), so diagonals are no stronger.
  return Vector2(right - left, up - down).normalized();
}
