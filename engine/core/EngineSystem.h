#pragma once
// EngineSystem: a module's hook into the frame (physics world, navigation crowd, tweens, UI events,
// renderer). The engine creates each system on first use and calls its hooks in creation order.

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // Inside a physics step, after every OnFixedUpdate: simulate and deliver contacts.
  virtual void OnPhysicsStep(float /*fixedDeltaTime*/) {}
  // Input phase: pointer and key events reach the UI.
  virtual void OnInput() {}
  // After OnUpdate and the routines of the update phase (tweens advance here).
  virtual void OnAfterUpdate() {}
  // After OnLateUpdate (rendering).
  virtual void OnRender() {}
  // After the end-of-frame routines, before destructions.
  virtual void OnEndOfFrame() {}
};
