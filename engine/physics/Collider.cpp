/*
 * Passes a collider's changes on to the physics world's SceneMirror and answers where the collider
 * is and what it moves with. Edits made through the setters are sent only while the collider is
 * live. The pose queries read the transform directly, so they do not depend on the last physics
 * step.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BodyBinding.h"
#include "engine/physics/detail/ColliderBinding.h"
#include "engine/physics/detail/SceneMirror.h"

namespace {
Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
}  // namespace

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::SetIsTrigger(bool value) {
  if (value == isTrigger_) return;
  isTrigger_ = value;
  // False says that the geometry is unchanged; GeometryChanged passes true.
  if (isLive()) engine().System<PhysicsWorld>().mirror().ColliderChanged(*this, false);
}

void Collider::SetCenter(const Vector3& value) {
  center_ = value;
  GeometryChanged();
}

void Collider::GeometryChanged() {
  if (isLive()) engine().System<PhysicsWorld>().mirror().ColliderChanged(*this, true);
}

void Collider::OnEnable() { engine().System<PhysicsWorld>().mirror().ColliderEnabled(*this); }

void Collider::OnDisable() {
  // FindSystem may return null, and then there is no world left to leave.
  if (PhysicsWorld* world = engine().FindSystem<PhysicsWorld>())
    world->mirror().ColliderDisabled(*this);
}

void Collider::OnTransformParentChanged() {
  engine().System<PhysicsWorld>().mirror().ColliderChanged(*this, false);
}

Rigidbody* Collider::attachedRigidbody() const {
  // A binding that is in the world and not queued already knows its body; otherwise the hierarchy
  // is searched.
  if (binding_ && binding_->inWorld() && !binding_->queued) {
    return binding_->body ? &binding_->body->rigidbody : nullptr;
  }
  // Starts at the collider's own object and climbs, so the nearest live rigidbody wins and those
  // not live are passed over.
  for (const Transform* t = &transform(); t; t = t->parent()) {
    for (Rigidbody* rb : t->gameObject().GetComponents<Rigidbody>()) {
      if (rb->isLive()) return rb;
    }
  }
  return nullptr;
}

Vector3 Collider::worldCenter() const { return transform().TransformPoint(center_); }

ColliderShape Collider::worldShape() const { return ShapeAtScale(transform().lossyScale()); }

Bounds Collider::bounds() const {
  const ColliderShape shape = worldShape();
  const Quaternion rotation = transform().rotation();
  Vector3 extents;
  if (shape.kind == ColliderShape::Kind::Box) {
    // Each rotated half axis adds its magnitude: half extents (1, 1, 1) turned 45 degrees about Y
    // give about (1.41, 1, 1.41).
    extents = Abs(rotation * Vector3(shape.halfExtents.x, 0, 0)) +
              Abs(rotation * Vector3(0, shape.halfExtents.y, 0)) +
              Abs(rotation * Vector3(0, 0, shape.halfExtents.z));
  } else {
    // Sphere or capsule: the segment between the cap centres, grown by the radius.
    Vector3 halfSegment;
    // A sphere keeps a zero segment, so only its radius counts.
    if (shape.kind == ColliderShape::Kind::Capsule) {
      halfSegment[shape.axis] = shape.height * 0.5f - shape.radius;
    }
    extents = Abs(rotation * halfSegment) + Vector3(shape.radius, shape.radius, shape.radius);
  }
  Bounds bounds;
  bounds.center = worldCenter();
  bounds.extents = extents;
  return bounds;
}
