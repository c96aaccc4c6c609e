#pragma once
// PickupItemDetector: a trigger volume on a vehicle that feeds the stack items it touches into the
// vehicle's stack (the StackController among its ancestors).

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Collider;
class StackController;

class PickupItemDetector : public Behaviour {
 public:
  // ---- scene setting ----
  bool useItemPickupJump = false;  // items hop before flying into their slot

  StackController* LinkedStack() const { return linkedStack.get(); }

 protected:
  void OnCreate() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  Ref<StackController> linkedStack;
};
