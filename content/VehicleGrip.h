#pragma once
// VehicleGrip: a vehicle's wheels hold the ground. Vehicles are moved by their controllers
// (Rigidbody::MovePosition every physics step) and carry no sideways or backward momentum of their
// own; this cancels the horizontal velocity the body picks up from wall contacts and landings, which
// would otherwise persist (the move runs without friction) and push against the controller.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Rigidbody;

class VehicleGrip : public Behaviour {
 protected:
  void OnCreate() override;
  void OnFixedUpdate() override;

 private:
  Ref<Rigidbody> body_;
};
