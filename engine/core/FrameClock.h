#pragma once
// The engine's clock for one run: what Time reports, advanced by Engine::Step.

#include <cstdint>

struct FrameClock {
  double time = 0;              // scaled game time since start
  double unscaledTime = 0;      // unscaled game time since start
  double realtime = 0;          // real time since start (the stepped frame times, unscaled)
  double fixedTime = 0;         // game time of the last physics step
  float deltaTime = 0;          // scaled time of this frame
  float unscaledDeltaTime = 0;  // unscaled time of this frame
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
  float timeScale = 1;
  int64_t frameCount = 0;
  bool inFixedStep = false;
};
