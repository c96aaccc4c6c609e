/*
 * Finds which collider pairs began or stopped touching in the last step. Update walks Bullet's
 * contact points and lets Touch stamp each pair with the step number; pairs left with an older
 * stamp are then collected as exits. Both event lists are complete before the first callback runs,
 * so callbacks cannot disturb the walk over manifolds or pairs. Registrations tell a lasting
 * contact from one with a collider that left the world and returned in between.
 */
#include "engine/physics/detail/ContactTracker.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/Collider.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ObjectTags.h"

namespace {

// For enters: the velocity from before the solver ran, as the contact itself has already changed
// the current one. A collider without a body counts as at rest.
Vector3 StepVelocity(const ColliderBinding& collider) {
  return collider.body ? collider.body->stepStartVelocity : Vector3::zero;
}

Vector3 CurrentVelocity(const Collider* collider) {
  const ColliderBinding* binding = ColliderBinding::Of(collider);
  return binding && binding->body ? FromBullet(binding->body->body->getLinearVelocity())
                                  : Vector3::zero;
}

// Side a is the collider created first, so a pair has one key whichever way Bullet orders it.
bool IsSideA(const ColliderBinding& body0, const ColliderBinding& body1) {
  return body0.collider.instanceId() < body1.collider.instanceId();
}

void AddPoint(ContactEvent& event, const btManifoldPoint& point, bool aIsBody0) {
  // Points beyond the limit are dropped in the order Bullet lists them.
  if (event.pointCount == Collision::kMaxContacts) return;
  ContactEvent::Point& p = event.points[static_cast<size_t>(event.pointCount++)];
  // The middle between the two surfaces: points at heights 0 and -0.02 give -0.01.
  p.position = FromBullet((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
  // Bullet's normal points from body 1 toward body 0.
  p.normal = FromBullet(aIsBody0 ? point.m_normalWorldOnB : -point.m_normalWorldOnB);
  p.separation = point.getDistance();
}

}  // namespace

void ContactTracker::Update(btDispatcher& dispatcher) {
  // The first step is number 1, so the initial seenStep of 0 in a new pair never passes for
  // already seen.
  ++step_;
  enters_.clear();
  exits_.clear();
  const int manifolds = dispatcher.getNumManifolds();
  // Consecutive points mostly belong to the same pair: look a pair up once per run of them.
  const ColliderBinding* lastBody0 = nullptr;
  const ColliderBinding* lastBody1 = nullptr;
  // Stays valid while Touch inserts more pairs, since an unordered_map does not move its elements;
  // erasing waits until CollectExits.
  PairState* last = nullptr;
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
    const int points = manifold->getNumContacts();
    for (int p = 0; p < points; ++p) {
      const btManifoldPoint& point = manifold->getContactPoint(p);
      ColliderBinding* body0 = ColliderAt(manifold->getBody0(), point.m_index0);
      ColliderBinding* body1 = ColliderAt(manifold->getBody1(), point.m_index1);
      // Null stands for an object without a collider binding or a child index out of range.
      if (!body0 || !body1 || body0 == body1) continue;
      // Triggers report real overlap; collisions count Bullet's contact points (which hold on
      // for a small gap, so that resting contacts do not flicker).
      if ((body0->trigger || body1->trigger) && point.getDistance() > 0) continue;
      if (body0 == lastBody0 && body1 == lastBody1) {
        // A continuing pair has enterEvent -1 and needs no points, as only enters report them.
        if (last->enterEvent >= 0)
          AddPoint(enters_[static_cast<size_t>(last->enterEvent)], point, IsSideA(*body0, *body1));
        continue;
      }
      last = &Touch(*body0, *body1, point);
      lastBody0 = body0;
      lastBody1 = body1;
    }
  }
  // Must follow the whole walk: until then an old stamp may only mean that the pair's manifold has
  // not come up yet.
  CollectExits();
  // Exits first: a body moving from one trigger into the next leaves before it enters.
  for (const ContactEvent& event : exits_) messenger_.Send(event);
  for (const ContactEvent& event : enters_) messenger_.Send(event);
}

ContactTracker::PairState& ContactTracker::Touch(ColliderBinding& body0, ColliderBinding& body1,
                                                 const btManifoldPoint& point) {
  const bool aIsBody0 = IsSideA(body0, body1);
  ColliderBinding& a = aIsBody0 ? body0 : body1;
  ColliderBinding& b = aIsBody0 ? body1 : body0;
  // The ordered ids make one key: colliders 7 and 4 give {4, 7} whichever of them is body 0.
  auto [it, inserted] = pairs_.try_emplace(Key{a.collider.instanceId(), b.collider.instanceId()});
  PairState& state = it->second;
  // The pair came up earlier in this step, for instance in another manifold, so this only adds a
  // point to its enter.
  if (state.seenStep == step_) {
    if (state.enterEvent >= 0)
      AddPoint(enters_[static_cast<size_t>(state.enterEvent)], point, aIsBody0);
    return state;
  }
  state.seenStep = step_;
  // An entry from an earlier stay of either collider does not count as continuing. It is
  // overwritten below and reported as a new enter, with no exit for the old contact.
  const bool continuing = !inserted && state.registrationA == a.registration &&
                          state.registrationB == b.registration && state.a.get() && state.b.get();
  if (continuing) {
    state.enterEvent = -1;
    return state;
  }
  state.a = &a.collider;
  state.b = &b.collider;
  state.registrationA = a.registration;
  state.registrationB = b.registration;
  state.trigger = a.trigger || b.trigger;
  // An index rather than a pointer, because enters_ may reallocate as it grows.
  state.enterEvent = static_cast<int>(enters_.size());
  ContactEvent& event = enters_.emplace_back();
  event.enter = true;
  event.trigger = state.trigger;
  event.a = state.a;
  event.b = state.b;
  event.registrationA = a.registration;
  event.registrationB = b.registration;
  event.velocityA = StepVelocity(a);
  event.velocityB = StepVelocity(b);
  AddPoint(event, point, aIsBody0);
  return state;
}

void ContactTracker::CollectExits() {
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    PairState& state = it->second;
    if (state.seenStep == step_) {
      ++it;
      continue;
    }
    const ColliderBinding* a = ColliderBinding::Of(state.a.get());
    const ColliderBinding* b = ColliderBinding::Of(state.b.get());
    const bool stillThere = a && b && a->inWorld() && b->inWorld() &&
                            a->registration == state.registrationA &&
                            b->registration == state.registrationB;
    if (stillThere) {
      // No points are filled in, so an exit is delivered with a contact count of 0.
      ContactEvent& event = exits_.emplace_back();
      event.enter = false;
      event.trigger = state.trigger;
      event.a = state.a;
      event.b = state.b;
      event.registrationA = state.registrationA;
      event.registrationB = state.registrationB;
      event.velocityA = CurrentVelocity(state.a.get());
      event.velocityB = CurrentVelocity(state.b.get());
    }
    // Erased with or without an exit, so the next touch inserts the pair anew and counts as an
    // enter.
    it = pairs_.erase(it);
  }
}
