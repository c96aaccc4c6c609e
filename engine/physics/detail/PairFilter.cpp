/*
 * Decides which pairs Bullet examines, at two levels. The broadphase test compares the layers of
 * whole objects and drops pairs that share a carrier or have none. The child test repeats the
 * layer check for single shapes, because a compound body has one proxy for colliders that may
 * differ in layer.
 */
#include "engine/physics/detail/PairFilter.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "engine/physics/detail/ObjectTags.h"

namespace {

// The matrix is symmetric, so one direction of the group/mask test decides.
bool LayersCollide(uint32_t group, uint32_t otherMask) { return (group & otherMask) != 0; }

bool ChildShapesCollide(const btCollisionShape* a, const btCollisionShape* b) {
  const auto* first = static_cast<const ColliderBinding*>(a->getUserPointer());
  const auto* second = static_cast<const ColliderBinding*>(b->getUserPointer());
  if (!first || !second) return true;  // query shapes and other helpers carry no binding
  return LayersCollide(first->groupBit, second->collisionMask);
}

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                         btBroadphaseProxy* proxy1) const {
  // A parked collider has group and mask 0, so it fails here against everything.
  if (!LayersCollide(static_cast<uint32_t>(proxy0->m_collisionFilterGroup),
                     static_cast<uint32_t>(proxy1->m_collisionFilterMask))) {
    return false;
  }
  const BodyBinding* carrier0 =
      CarrierOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
  const BodyBinding* carrier1 =
      CarrierOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
  if (!carrier0 && !carrier1) return false;  // two static colliders never meet
  // Keeps a trigger that travels with a body from meeting that body or its other triggers.
  return carrier0 != carrier1;
}

void PairFilter::InstallChildShapeFilter() {
  // Both callbacks are globals of Bullet, shared by all worlds; setting them again for another
  // world changes nothing.
  gCompoundChildShapePairCallback = &ChildShapesCollide;
  gCompoundCompoundChildShapePairCallback = &ChildShapesCollide;
}
