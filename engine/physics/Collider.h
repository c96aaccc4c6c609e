#pragma once
// Collider: the base of the collision shapes. A collider under a Rigidbody (on the same object or
// below it) is part of that body's compound shape; one with no rigidbody above it is static.
// Triggers report overlaps and never push anything. Colliders join the physics world when enabled
// and leave it when disabled; the object's layer decides which others they collide with.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ColliderShape.h"

class Rigidbody;
class PhysicsWorld;
struct ColliderBinding;

class Collider : public Behaviour {
 public:
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool value);
  // Centre of the shape in the object's local space.
  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& value);

  // The rigidbody this collider moves with, or null for a static collider.
  Rigidbody* attachedRigidbody() const;
  // World-space axis-aligned bounds of the shape at the transform's current pose.
  Bounds bounds() const;
  // World-space centre of the shape and its geometry with the transform's scale applied.
  Vector3 worldCenter() const;
  ColliderShape worldShape() const;

 protected:
  Collider();
  // The shape in world units, given the transform's lossy scale.
  virtual ColliderShape ShapeAtScale(const Vector3& scale) const = 0;
  // Subclasses call this when their geometry changes.
  void GeometryChanged();

  void OnEnable() final;
  void OnDisable() final;
  void OnTransformParentChanged() final;

 private:
  friend class PhysicsWorld;
  friend class SceneMirror;
  friend struct ColliderBinding;

  Vector3 center_;
  bool isTrigger_ = false;
  std::unique_ptr<ColliderBinding> binding_;
};
