#pragma once
// Ray and overlap queries on the Bullet world, filtered by layer mask and trigger interaction.
// Compound children are filtered by their own collider's layer.

#include <LinearMath/btTransform.h>

#include <cstdint>
#include <span>

class btCollisionObject;
class btCollisionWorld;
class Collider;
struct ColliderBinding;
struct RaycastHit;

struct QueryFilter {
  uint32_t mask = ~uint32_t{0};
  bool triggers = true;
};

struct RayHit {
  ColliderBinding* collider = nullptr;
  btScalar fraction = 1;  // of the ray's length
  btVector3 normal{0, 0, 0};
};

// The nearest hit on the segment from..to; false when nothing is hit.
bool CastRay(const btCollisionWorld& world, const btVector3& from, const btVector3& to,
             QueryFilter filter, RayHit& hit);
// The nearest hits, sorted, as many as `hits` holds; returns how many were stored.
int CastRayAll(const btCollisionWorld& world, const btVector3& from, const btVector3& to,
               QueryFilter filter, std::span<RaycastHit> hits);
// Colliders penetrating the probe object's shape, each once, as many as `results` holds.
int Overlap(btCollisionWorld& world, btCollisionObject& probe, QueryFilter filter,
            std::span<Collider*> results);
