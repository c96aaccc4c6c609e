#pragma once
// Which binding a Bullet collision object belongs to. Standalone collider objects point at their
// ColliderBinding, rigid bodies at their BodyBinding; compound children point at their collider
// through the child shape's user pointer (as does a body whose shape is its single collider's).

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>

#include "engine/physics/detail/BodyBinding.h"
#include "engine/physics/detail/ColliderBinding.h"

enum ObjectTag : int { kUntagged = -1, kStandaloneTag = 1, kBodyTag = 2 };

inline void Tag(btCollisionObject& object, ColliderBinding& binding) {
  object.setUserPointer(&binding);
  object.setUserIndex(kStandaloneTag);
}
inline void Tag(btCollisionObject& object, BodyBinding& binding) {
  object.setUserPointer(&binding);
  object.setUserIndex(kBodyTag);
}

inline ColliderBinding* StandaloneOf(const btCollisionObject* object) {
  return object->getUserIndex() == kStandaloneTag
             ? static_cast<ColliderBinding*>(object->getUserPointer())
             : nullptr;
}
inline BodyBinding* BodyOf(const btCollisionObject* object) {
  return object->getUserIndex() == kBodyTag ? static_cast<BodyBinding*>(object->getUserPointer())
                                            : nullptr;
}

// The body an object belongs to or travels with; null for static colliders.
inline BodyBinding* CarrierOf(const btCollisionObject* object) {
  if (BodyBinding* body = BodyOf(object)) return body;
  if (ColliderBinding* collider = StandaloneOf(object)) return collider->body;
  return nullptr;
}

// The collider behind a hit or contact on `object`; for a body, the compound child `childIndex`, or
// the body's single collider when its shape is that collider's own.
inline ColliderBinding* ColliderAt(const btCollisionObject* object, int childIndex) {
  if (ColliderBinding* collider = StandaloneOf(object)) return collider;
  if (!BodyOf(object)) return nullptr;
  const btCollisionShape* shape = object->getCollisionShape();
  if (!shape->isCompound()) return static_cast<ColliderBinding*>(shape->getUserPointer());
  const auto* compound = static_cast<const btCompoundShape*>(shape);
  if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
  return static_cast<ColliderBinding*>(compound->getChildShape(childIndex)->getUserPointer());
}
