#pragma once
// Behaviour: a component with an enabled switch, per-frame hooks, contact callbacks and routines.
//
// The per-frame hooks (OnUpdate, OnFixedUpdate, OnLateUpdate) of this base class take the behaviour
// off that hook's list the first time they run, so that objects without them cost nothing per frame.
// Overrides need not, and should not, call them.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class Collider;
struct Collision;

class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool IsEnabledSelf() const override { return enabled_; }
  // Enabled and on an object that is active in the hierarchy, with OnEnable done.
  bool isActiveAndEnabled() const { return isLive(); }
  bool isStarted() const { return started_; }

  // Runs the routine up to its first wait before returning. A behaviour on an inactive object starts
  // nothing and returns an ended handle.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();
  // Calls `action` once, `delay` seconds of scaled game time from now (at the earliest on the next frame).
  RoutineHandle Invoke(float delay, std::function<void()> action);

 protected:
  virtual void OnStart() {}
  virtual void OnUpdate();
  virtual void OnFixedUpdate();
  virtual void OnLateUpdate();
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}
  virtual void OnTransformParentChanged() {}
  virtual void OnTransformChildrenChanged() {}

 private:
  friend class Engine;
  friend class Lifecycle;
  friend class EngineAccess;
  friend class RoutineScheduler;

  enum Hook : uint8_t { kUpdate = 1, kFixedUpdate = 2, kLateUpdate = 4 };
  bool enabled_ = true;
  bool started_ = false;
  bool startQueued_ = false;
  uint8_t hooks_ = kUpdate | kFixedUpdate | kLateUpdate;
  int32_t hookIndex_[3] = {-1, -1, -1};  // position in the engine's list of each frame hook
  std::vector<std::shared_ptr<RoutineState>> routines_;
};

// Lets engine modules (physics, UI) deliver messages to behaviours without widening their interface.
class EngineAccess {
 public:
  static void TriggerEnter(Behaviour& b, Collider& other) { b.OnTriggerEnter(other); }
  static void TriggerExit(Behaviour& b, Collider& other) { b.OnTriggerExit(other); }
  static void CollisionEnter(Behaviour& b, const Collision& c) { b.OnCollisionEnter(c); }
  static void CollisionExit(Behaviour& b, const Collision& c) { b.OnCollisionExit(c); }
};

// Component's lookup templates are defined with GameObject; including it here lets every behaviour
// call them with only this header.
#include "engine/core/GameObject.h"
