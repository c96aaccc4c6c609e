/*
 * Manages a behaviour's enabled switch, its frame hooks and the routines it owns. Invoke is a
 * routine too, so it obeys StartRoutine's activity check and StopAllRoutines cancels it.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

void Behaviour::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  engine().OnBehaviourEnabledChanged(*this);
}

void Behaviour::OnUpdate() { hooks_ &= static_cast<uint8_t>(~kUpdate); }
void Behaviour::OnFixedUpdate() { hooks_ &= static_cast<uint8_t>(~kFixedUpdate); }
void Behaviour::OnLateUpdate() { hooks_ &= static_cast<uint8_t>(~kLateUpdate); }

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  if (!gameObject().activeInHierarchy() || isDestroyed()) {
    Debug::LogWarning("routine not started: " + gameObject().name() + " is inactive");
    return {};
  }
  return engine().routines().Start(std::move(routine), this);
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
  auto state = handle.state().lock();
  // Ignores ended handles and routines owned by another behaviour.
  if (!state || state->owner != this) return;
  engine().routines().Stop(state);
}

void Behaviour::StopAllRoutines() {
  // Iterates over a copy, so stopping a routine may change routines_ without upsetting the loop.
  std::vector<std::shared_ptr<RoutineState>> mine = routines_;
  for (auto& state : mine) engine().routines().Stop(state);
}

namespace {
// The parameters are taken by value so that the coroutine keeps them across the wait.
Routine InvokeAfter(float delay, std::function<void()> action) {
  co_await WaitSeconds(delay);
  if (action) action();
}
}  // namespace

RoutineHandle Behaviour::Invoke(float delay, std::function<void()> action) {
  return StartRoutine(InvokeAfter(delay, std::move(action)));
}
