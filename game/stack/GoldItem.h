#pragma once
// GoldItem: a small pickup. When a stack's object touches it, it moves to that object over 0.2 s
// and then destroys itself.

#include "engine/core/Behaviour.h"

class Collider;

class GoldItem : public Behaviour {
 public:
  static constexpr float kMoveDuration = 0.2f;

 protected:
  void OnTriggerEnter(Collider& other) override;
};
