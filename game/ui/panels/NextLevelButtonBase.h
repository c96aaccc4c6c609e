#pragma once
// NextLevelButtonBase: the next-level button as the level panel drives it. The button's component
// derives from it; a level panel without one simply has no such button.

#include "engine/core/Behaviour.h"

class NextLevelButtonBase : public Behaviour {
 public:
  // Slides the button in (value true) or out, at once or over `duration` seconds.
  virtual void ToggleSelf(bool value, bool isInstant, float duration) = 0;
};
