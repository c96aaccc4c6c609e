#pragma once
// ShakeController: jitters a target around the local position it had on creation while isShaking is
// set (a fresh random offset every frame, up to shakeStrength x shakeMultiplier from it), and holds it
// exactly there otherwise. Serves the crusher body and the quarry's back walls.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

class ShakeController : public Behaviour {
 public:
  // ---- scene settings ----
  Ref<Transform> target;
  float shakeStrength = 0.0f;
  float shakeMultiplier = 1.0f;

  bool isShaking = false;

  void ToggleShaking(bool value) { isShaking = value; }
  const Vector3& InitialPosition() const { return initialPosition; }

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  Vector3 initialPosition;
};
