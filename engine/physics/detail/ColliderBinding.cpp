/*
 * Copies a collider's shape, pose and layer from the engine into the form Bullet uses. BuildShape
 * comes first, since ResizeShape can only adapt a shape that exists. The recorded scale and
 * geometry describe the shape as it stands, so they change only together with it.
 */
#include "engine/physics/detail/ColliderBinding.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ShapeFactory.h"

ColliderBinding::ColliderBinding(Collider& owner) : collider(owner) {}

// Defined here because the header only declares the Bullet types that the unique_ptrs delete.
ColliderBinding::~ColliderBinding() = default;

ColliderBinding* ColliderBinding::Of(const Collider* collider) {
  return collider ? collider->binding_.get() : nullptr;
}

void ColliderBinding::BuildShape() {
  builtScale = collider.transform().lossyScale();
  geometry = collider.worldShape();
  shape = CreateBulletShape(geometry);
  // ColliderAt and the child shape filter find their way back from shape to collider through this
  // pointer.
  shape->setUserPointer(this);
}

bool ColliderBinding::ResizeShape() {
  const ColliderShape now = collider.worldShape();
  if (!shape || !ResizeBulletShape(*shape, geometry, now)) return false;
  builtScale = collider.transform().lossyScale();
  geometry = now;
  return true;
}

bool ColliderBinding::ReadPose(btTransform& pose) const {
  const btTransform read = ToBullet(collider.worldCenter(), collider.transform().rotation());
  if (!IsFinite(read)) return false;
  pose = read;
  return true;
}

bool ColliderBinding::ReadLayer(const PhysicsLayers& layers) {
  const int now = collider.gameObject().layer();
  // A groupBit of 0 means no layer was read yet, so the first call reports a change even for layer
  // 0.
  if (now == layer && groupBit != 0) return false;
  layer = now;
  groupBit = uint32_t{1} << now;
  collisionMask = layers.CollisionMask(now);
  return true;
}

void ColliderBinding::RefreshCollisionMask(const PhysicsLayers& layers) {
  collisionMask = layers.CollisionMask(layer);
}
