/*
 * Reads and adjusts the current engine's frame clock. Inside a fixed step, time and deltaTime give
 * the fixed values, so the same calling code works in both kinds of update.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace {
const FrameClock& Clock() { return Engine::Current().clock(); }
}  // namespace

float Time::time() {
  const FrameClock& c = Clock();
  // With fixedTime 1.02 and time 1.035, a call inside a fixed step returns 1.02.
  return static_cast<float>(c.inFixedStep ? c.fixedTime : c.time);
}
float Time::unscaledTime() { return static_cast<float>(Clock().unscaledTime); }
float Time::deltaTime() {
  const FrameClock& c = Clock();
  return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
float Time::unscaledDeltaTime() { return Clock().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return Clock().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) {
  // Zero or negative input becomes 0.0001.
  Engine::Current().clock().fixedDeltaTime = std::max(seconds, 0.0001f);
}
float Time::fixedTime() { return static_cast<float>(Clock().fixedTime); }
float Time::timeScale() { return Clock().timeScale; }
// A negative scale becomes 0, and 0 itself is accepted.
void Time::SetTimeScale(float scale) { Engine::Current().clock().timeScale = std::max(scale, 0.0f); }
float Time::realtimeSinceStartup() { return static_cast<float>(Clock().realtime); }
int64_t Time::frameCount() { return Clock().frameCount; }
bool Time::inFixedTimeStep() { return Clock().inFixedStep; }
