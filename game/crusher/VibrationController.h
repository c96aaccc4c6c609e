#pragma once
// VibrationController: the one place game code asks for a haptic pulse. "Medium" plays the haptics
// service's light impact; there is no fallback to the plain device vibration.

#include "game/framework/Singleton.h"

class VibrationController : public Ovek_Framework::Singleton<VibrationController> {
 public:
  // ---- scene setting ----
  bool isDebugging = false;

  void VibrateMedium();
  // Unused strengths; they play nothing.
  void VibrateLight() {}
  void VibrateHeavy() {}
};
