/*
 * Forwards static calls to the current engine's PhysicsWorld. No state is kept here: settings
 * belong to that world, which also checks the input of the queries and syncs transforms for them.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

// Looked up on each call, so after a change of the current engine the calls reach the new one's
// world.
PhysicsWorld& Physics::world() { return Engine::Current().System<PhysicsWorld>(); }

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance, LayerMask mask, QueryTriggerInteraction triggers) {
  return world().Raycast(origin, direction, &hit, maxDistance, mask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      LayerMask mask, QueryTriggerInteraction triggers) {
  // Null means that no hit details are wanted; the search and the answer are the same as in the
  // other overload.
  return world().Raycast(origin, direction, nullptr, maxDistance, mask, triggers);
}

int Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                        std::span<RaycastHit> results, float maxDistance, LayerMask mask,
                        QueryTriggerInteraction triggers) {
  // The size of the span limits how many hits are stored; an empty one returns 0 before any
  // search.
  return world().RaycastAll(origin, direction, results, maxDistance, mask, triggers);
}

int Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                        std::span<Collider*> results, const Quaternion& orientation, LayerMask mask,
                        QueryTriggerInteraction triggers) {
  // The world takes the magnitude of negative half extents and normalizes the orientation.
  return world().OverlapBox(center, halfExtents, results, orientation, mask, triggers);
}

int Physics::OverlapSphere(const Vector3& center, float radius, std::span<Collider*> results,
                           LayerMask mask, QueryTriggerInteraction triggers) {
  // A zero radius is accepted; a negative or non-finite one finds nothing.
  return world().OverlapSphere(center, radius, results, mask, triggers);
}

Vector3 Physics::gravity() { return world().gravity(); }
void Physics::SetGravity(const Vector3& value) { world().SetGravity(value); }
bool Physics::queriesHitTriggers() { return world().queriesHitTriggers(); }
void Physics::SetQueriesHitTriggers(bool value) { world().SetQueriesHitTriggers(value); }
PhysicsLayers& Physics::layers() { return world().layers(); }
// The physics step and the queries sync by themselves, so they need no call to this first.
void Physics::SyncTransforms() { world().SyncTransforms(); }
