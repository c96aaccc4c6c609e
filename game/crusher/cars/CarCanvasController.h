#pragma once
// CarCanvasController: the car's stack canvas. It shows only while its stack is full (scale one,
// else zero) and rises with the stack: initialPosition + offsetPerExtraLevel x (stack height -
// defaultCapacity), updated on every count change of the stack among its parents.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class StackController;

class CarCanvasController : public Behaviour {
 public:
  // ---- scene settings ----
  Vector3 offsetPerExtraLevel;
  int32_t defaultCapacity = 5;

  const Vector3& InitialPosition() const { return initialPosition; }

 protected:
  void OnCreate() override;

 private:
  void OnStackItemCountChanged(int32_t current, int32_t max);

  Ref<StackController> linkedStack;
  Vector3 initialPosition;
};
