#pragma once
// PlayerDriver: whatever gives the player's input each frame (the keyboard, the autopilot). It acts
// only through player input: stick drags and button presses queued into the UI.

class PlayerDriver {
 public:
  virtual ~PlayerDriver() = default;
  // Called before every frame.
  virtual void BeforeFrame() = 0;
};
