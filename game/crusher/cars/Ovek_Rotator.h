#pragma once
// Ovek_Rotator: turns its object at a constant rate, rotationSpeed x frame time x rotationValue Euler
// degrees per frame in local space. rotationValue is fixed on creation: drawn from
// rotationVectorData when rotateBetweenValues is set, else rotationVector.

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "game/framework/RandomData.h"

namespace Ovek_Framework {

class Ovek_Rotator : public Behaviour {
 public:
  // ---- scene settings ----
  float rotationSpeed = 1.0f;
  bool rotateBetweenValues = false;
  RandomVector3Data rotationVectorData;  // used when rotateBetweenValues is set
  Vector3 rotationVector;                // used otherwise

  void SetRotationSpeed(float value) { rotationSpeed = value; }
  const Vector3& RotationValue() const { return rotationValue; }

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  Vector3 rotationValue;
};

}  // namespace Ovek_Framework
