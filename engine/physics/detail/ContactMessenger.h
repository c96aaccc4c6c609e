#pragma once
// ContactMessenger: delivers one contact event to the behaviours of both colliders' objects and of
// their rigidbodies' objects (disabled behaviours included, inactive objects skipped). Callbacks
// may destroy or deactivate anything: every call is preceded by a check that the pair and the
// receiver still exist.

#include <vector>

#include "engine/core/Ref.h"

class Behaviour;
class Collider;
struct Collision;
struct ContactEvent;

class ContactMessenger {
 public:
  void Send(const ContactEvent& event);

 private:
  void SendToSide(const ContactEvent& event, bool sideA);
  Collision Describe(const ContactEvent& event, bool sideA) const;

  std::vector<Ref<Behaviour>> receivers_;
};
