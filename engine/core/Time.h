#pragma once
// Time: the running engine's clock. Inside a physics step deltaTime equals fixedDeltaTime.

#include <cstdint>

class Time {
 public:
  static float time();
  static float unscaledTime();
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  static float fixedTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  static float realtimeSinceStartup();
  static int64_t frameCount();
  static bool inFixedTimeStep();
};
