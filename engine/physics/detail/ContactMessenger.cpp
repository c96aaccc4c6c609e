/*
 * Turns one contact event into callbacks, for side a first and then for side b. On each side the
 * collider's own object is served before its body's object. Any callback may end the pair for
 * those after it, so the check on the registrations is repeated all along the way. Trigger
 * callbacks receive the other collider, collision callbacks a Collision seen from the receiver's
 * side.
 */
#include "engine/physics/detail/ContactMessenger.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BodyBinding.h"
#include "engine/physics/detail/ColliderBinding.h"
#include "engine/physics/detail/ContactEvent.h"

namespace {

// A different registration means the collider left the world and came back since, so the event
// belongs to its earlier stay.
bool StillRegistered(const Ref<Collider>& collider, uint32_t registration) {
  const ColliderBinding* binding = ColliderBinding::Of(collider.get());
  return binding && binding->inWorld() && binding->registration == registration;
}

// A callback may have taken either collider out of the world: then the pair is gone.
bool StillPaired(const ContactEvent& event) {
  return StillRegistered(event.a, event.registrationA) &&
         StillRegistered(event.b, event.registrationB);
}

Rigidbody* BodyOf(const Collider& collider) {
  const ColliderBinding* binding = ColliderBinding::Of(&collider);
  return binding && binding->body ? &binding->body->rigidbody : nullptr;
}

}  // namespace

void ContactMessenger::Send(const ContactEvent& event) {
  SendToSide(event, true);
  SendToSide(event, false);
}

// Dereferences both colliders, so the caller must have checked that the pair still stands.
Collision ContactMessenger::Describe(const ContactEvent& event, bool sideA) const {
  Collider& self = *(sideA ? event.a : event.b);
  Collider& other = *(sideA ? event.b : event.a);
  Collision collision;
  collision.collider = &other;
  collision.rigidbody = BodyOf(other);
  // A collider that belongs to a body is reported under the body's object, even when it sits on
  // another one.
  collision.gameObject =
      collision.rigidbody ? &collision.rigidbody->gameObject() : &other.gameObject();
  collision.transform = &collision.gameObject->transform();
  // The other side's velocity minus one's own: with a moving at (2, 0, 0) and b at rest, a is told
  // (-2, 0, 0) and b (2, 0, 0).
  collision.relativeVelocity =
      sideA ? event.velocityB - event.velocityA : event.velocityA - event.velocityB;
  collision.contactCount = event.pointCount;
  for (int i = 0; i < event.pointCount; ++i) {
    const ContactEvent::Point& raw = event.points[static_cast<size_t>(i)];
    ContactPoint& point = collision.contacts[static_cast<size_t>(i)];
    point.point = raw.position;
    // Stored toward side a, so flipping it for b makes the normal point toward the receiver on
    // both sides.
    point.normal = sideA ? raw.normal : -raw.normal;
    point.separation = raw.separation;
    point.thisCollider = &self;
    point.otherCollider = &other;
  }
  return collision;
}

void ContactMessenger::SendToSide(const ContactEvent& event, bool sideA) {
  if (!StillPaired(event)) return;
  Collider& self = *(sideA ? event.a : event.b);
  const Ref<Collider>& other = sideA ? event.b : event.a;
  Collision collision;
  if (!event.trigger) collision = Describe(event, sideA);

  Rigidbody* body = BodyOf(self);
  // The second target stays empty when body and collider share an object, which would otherwise
  // get each callback twice.
  const Ref<GameObject> targets[] = {Ref<GameObject>(&self.gameObject()),
                                     body && &body->gameObject() != &self.gameObject()
                                         ? Ref<GameObject>(&body->gameObject())
                                         : Ref<GameObject>()};
  for (const Ref<GameObject>& target : targets) {
    GameObject* object = target.get();
    if (!object || !StillPaired(event) || !object->activeInHierarchy()) continue;
    // The behaviours are listed before the first call, as a callback may change the component
    // list. The list is a shared member, so a callback must not lead back into Send.
    receivers_.clear();
    for (const auto& component : object->components()) {
      if (auto* behaviour = dynamic_cast<Behaviour*>(component.get()))
        receivers_.emplace_back(behaviour);
    }
    for (const Ref<Behaviour>& ref : receivers_) {
      // A lost pair ends the whole side, while a target that is gone or inactive only ends its own
      // turn and the next target is still tried.
      if (!StillPaired(event)) return;
      if (!target.get() || !object->activeInHierarchy()) break;
      Behaviour* behaviour = ref.get();
      if (!behaviour || behaviour->isDestroyed()) continue;
      if (event.trigger) {
        if (event.enter) {
          EngineAccess::TriggerEnter(*behaviour, *other);
        } else {
          EngineAccess::TriggerExit(*behaviour, *other);
        }
      } else if (event.enter) {
        EngineAccess::CollisionEnter(*behaviour, collision);
      } else {
        EngineAccess::CollisionExit(*behaviour, collision);
      }
    }
  }
}
