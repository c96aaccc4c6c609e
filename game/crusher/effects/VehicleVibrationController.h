#pragma once
// VehicleVibrationController: the engine's idle tremble. From creation on the target moves between
// its local position and that position + vibrationDelta, 0.1 s each way, endlessly.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

class VehicleVibrationController : public Behaviour {
 public:
  static constexpr float kHalfPeriod = 0.1f;

  // ---- scene settings ----
  Ref<Transform> target;
  Vector3 vibrationDelta;

  const Vector3& InitialLocalPosition() const { return initialLocalPosition; }

 protected:
  void OnCreate() override;

 private:
  Vector3 initialLocalPosition;
};
