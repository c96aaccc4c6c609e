/*
 * Answers ray casts and overlap tests against the Bullet world. Each query sets up a callback on
 * the stack, hands it to Bullet's ray test or broadphase box test, and reads the result back out,
 * so no state survives between calls. Filtering takes two steps: ProxyPasses drops whole objects
 * by their broadphase group before any exact test, then Accepted finds the collider that was
 * actually hit and checks its own layer and trigger flag. The results go into storage the caller
 * provides.
 */
#include "engine/physics/detail/Queries.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "engine/physics/RaycastHit.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ObjectTags.h"

namespace {

// Touching surfaces do not count as overlapping.
constexpr btScalar kOverlapDepth = 1e-4f;

// A coarse test on the whole object: a compound that passes here can still have single children
// refused by Accepted.
bool ProxyPasses(const btBroadphaseProxy* proxy, QueryFilter filter) {
  if ((static_cast<uint32_t>(proxy->m_collisionFilterGroup) & filter.mask) == 0) return false;
  if (filter.triggers) return true;
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  return (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) == 0;
}

// The collider behind a hit, if it passes the filter (compound children carry their own layer).
ColliderBinding* Accepted(const btCollisionObject* object, int childIndex, QueryFilter filter) {
  ColliderBinding* collider = ColliderAt(object, childIndex);
  // A null result means "no hit" to every caller, whether there is no collider behind the object
  // or the filter refuses it.
  if (!collider || (collider->groupBit & filter.mask) == 0) return nullptr;
  if (!filter.triggers && collider->trigger) return nullptr;
  return collider;
}

// Bullet reports the child of a compound through the triangle index; without shape info the hit is
// on a plain shape, marked by -1.
int ChildIndex(const btCollisionWorld::LocalRayResult& result) {
  return result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
}

btVector3 WorldNormal(const btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
  btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                        : result.m_collisionObject->getWorldTransform().getBasis() *
                                              result.m_hitNormalLocal;
  // A zero normal is passed on as it is, since normalizing it would divide by zero.
  return normal.fuzzyZero() ? normal : normal.normalized();
}

// Returning the fraction of the best hit so far shortens the ray, so Bullet can skip whatever lies
// farther. A refused hit returns the old fraction unchanged, so a filtered collider never hides
// one behind it.
struct ClosestCallback : btCollisionWorld::RayResultCallback {
  explicit ClosestCallback(QueryFilter f) : filter(f) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return ProxyPasses(proxy, filter);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                           bool normalInWorldSpace) override {
    ColliderBinding* collider = Accepted(result.m_collisionObject, ChildIndex(result), filter);
    // With the best hit at 0.4, a hit at 0.6 is dropped and one at 0.25 takes over; an equal
    // fraction replaces the earlier hit.
    if (!collider || result.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = result.m_collisionObject;
    hit.collider = collider;
    hit.fraction = result.m_hitFraction;
    hit.normal = WorldNormal(result, normalInWorldSpace);
    return m_closestHitFraction;
  }

  QueryFilter filter;
  RayHit hit;
};

// Keeps the nearest hits in the caller's buffer, sorted by distance.
struct AllCallback : btCollisionWorld::RayResultCallback {
  AllCallback(QueryFilter f, const btVector3& from, const btVector3& to,
              std::span<RaycastHit> buffer)
      : filter(f), origin(FromBullet(from)), ray(FromBullet(to - from)), hits(buffer) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return ProxyPasses(proxy, filter);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                           bool normalInWorldSpace) override {
    ColliderBinding* collider = Accepted(result.m_collisionObject, ChildIndex(result), filter);
    if (!collider || hits.empty()) return m_closestHitFraction;
    m_collisionObject = result.m_collisionObject;  // marks the callback as having hits
    const float distance = static_cast<float>(result.m_hitFraction) * ray.magnitude();
    const size_t capacity = hits.size();
    // Once the buffer is full, its last entry is the farthest one kept, so a hit at that distance
    // or beyond cannot enter.
    if (count == capacity && distance >= hits[capacity - 1].distance) return m_closestHitFraction;
    // Insertion from the back: with room for 3 and distances 1, 4, 6 stored, a hit at 3 starts at
    // slot 2, shifts 4 over 6 and lands in slot 1, giving 1, 3, 4. Equal distances stay in order
    // of arrival.
    size_t at = std::min(count, capacity - 1);
    while (at > 0 && hits[at - 1].distance > distance) {
      hits[at] = hits[at - 1];
      --at;
    }
    RaycastHit& hit = hits[at];
    hit.collider = &collider->collider;
    hit.distance = distance;
    hit.point = origin + ray * static_cast<float>(result.m_hitFraction);
    hit.normal = FromBullet(WorldNormal(result, normalInWorldSpace));
    count = std::min(count + 1, capacity);
    return m_closestHitFraction;  // stays 1: every hit along the ray is wanted
  }

  QueryFilter filter;
  Vector3 origin;
  Vector3 ray;
  std::span<RaycastHit> hits;
  size_t count = 0;
};

// Hands each penetrating point to `found` with the other side's compound child index (the probe
// is body 0, so that is the second identifier).
template <class Found>
struct OverlapResult : btManifoldResult {
  OverlapResult(const btCollisionObjectWrapper* probe, const btCollisionObjectWrapper* other,
                Found& f)
      : btManifoldResult(probe, other), found(f) {}

  // Bullet's depth is negative when shapes penetrate: -0.001 counts, -0.00005 is mere touching.
  // Nothing is stored in a manifold.
  void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override {
    if (depth < -kOverlapDepth) found(m_index1);
  }

  Found& found;
};

// Tests each broadphase candidate with Bullet's contact algorithms (box-box and sphere-box are
// exact and much cheaper than the closest-point ones contactTest would use).
struct OverlapCallback : btBroadphaseAabbCallback {
  OverlapCallback(btCollisionWorld& w, btCollisionObject& p, QueryFilter f,
                  std::span<Collider*> buffer)
      : world(w), probe(p), filter(f), results(buffer) {}

  bool process(const btBroadphaseProxy* proxy) override {
    if (!ProxyPasses(proxy, filter)) return true;
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    // Index -1 stands for the whole shape rather than a part or child of it.
    btCollisionObjectWrapper probeWrap(nullptr, probe.getCollisionShape(), &probe,
                                       probe.getWorldTransform(), -1, -1);
    btCollisionObjectWrapper otherWrap(nullptr, object->getCollisionShape(), object,
                                       object->getWorldTransform(), -1, -1);
    btDispatcher& dispatcher = *world.getDispatcher();
    btCollisionAlgorithm* algorithm =
        dispatcher.findAlgorithm(&probeWrap, &otherWrap, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    if (!algorithm) return true;
    auto found = [&](int child) { Add(Accepted(object, child, filter)); };
    OverlapResult result(&probeWrap, &otherWrap, found);
    algorithm->processCollision(&probeWrap, &otherWrap, world.getDispatchInfo(), &result);
    // The dispatcher builds the algorithm in memory of its own, so it is destroyed by hand and the
    // memory handed back; `delete` would be wrong here.
    algorithm->~btCollisionAlgorithm();
    dispatcher.freeCollisionAlgorithm(algorithm);
    return count < results.size();  // a full buffer ends the search
  }

  // One candidate can report many points and several children, so both the capacity and duplicates
  // are checked for each point, not once per object.
  void Add(ColliderBinding* binding) {
    if (!binding || count == results.size()) return;
    Collider* collider = &binding->collider;
    const auto stored = results.first(count);
    if (std::find(stored.begin(), stored.end(), collider) == stored.end())
      results[count++] = collider;
  }

  btCollisionWorld& world;
  btCollisionObject& probe;
  QueryFilter filter;
  std::span<Collider*> results;
  size_t count = 0;
};

}  // namespace

bool CastRay(const btCollisionWorld& world, const btVector3& from, const btVector3& to,
             QueryFilter filter, RayHit& hit) {
  ClosestCallback callback(filter);
  world.rayTest(from, to, callback);
  // On a miss `hit` keeps what the caller had in it.
  if (!callback.hit.collider) return false;
  hit = callback.hit;
  return true;
}

int CastRayAll(const btCollisionWorld& world, const btVector3& from, const btVector3& to,
               QueryFilter filter, std::span<RaycastHit> hits) {
  AllCallback callback(filter, from, to, hits);
  world.rayTest(from, to, callback);
  return static_cast<int>(callback.count);
}

int Overlap(btCollisionWorld& world, btCollisionObject& probe, QueryFilter filter,
            std::span<Collider*> results) {
  btVector3 min, max;
  // The probe's shape and world transform must be set before the call; its bounding box picks the
  // candidates.
  probe.getCollisionShape()->getAabb(probe.getWorldTransform(), min, max);
  OverlapCallback callback(world, probe, filter, results);
  world.getBroadphase()->aabbTest(min, max, callback);
  return static_cast<int>(callback.count);
}
