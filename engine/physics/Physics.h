#pragma once
// Physics: queries and settings of the running engine's PhysicsWorld (Engine::Current()).
// Directions need not be unit length; a zero direction or a non-positive distance finds nothing.
// Results go into the caller's buffers: nothing is allocated per call.

#include <span>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

class Collider;
class PhysicsWorld;

class Physics {
 public:
  // Rays starting inside a collider do not hit that collider.
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance = Mathf::Infinity, LayerMask mask = LayerMask::Everything,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Vector3& origin, const Vector3& direction,
                      float maxDistance = Mathf::Infinity, LayerMask mask = LayerMask::Everything,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // The nearest hits sorted by distance, clipped to the buffer; returns how many were stored.
  static int RaycastAll(const Vector3& origin, const Vector3& direction,
                        std::span<RaycastHit> results, float maxDistance = Mathf::Infinity,
                        LayerMask mask = LayerMask::Everything,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Colliders penetrating the box (touching surfaces do not count), clipped to the buffer.
  static int OverlapBox(const Vector3& center, const Vector3& halfExtents,
                        std::span<Collider*> results,
                        const Quaternion& orientation = Quaternion::identity,
                        LayerMask mask = LayerMask::Everything,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static int OverlapSphere(const Vector3& center, float radius, std::span<Collider*> results,
                           LayerMask mask = LayerMask::Everything,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  static Vector3 gravity();
  static void SetGravity(const Vector3& value);
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool value);
  static PhysicsLayers& layers();
  static void SyncTransforms();

 private:
  static PhysicsWorld& world();
};
