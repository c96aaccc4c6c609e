#pragma once
// BoxCollider: a box of `size` around `center`, in the object's local space.

#include "engine/physics/Collider.h"

class BoxCollider : public Collider {
 public:
  const Vector3& size() const { return size_; }
  // Negative components count as their magnitude.
  void SetSize(const Vector3& value);

 protected:
  ColliderShape ShapeAtScale(const Vector3& scale) const override;

 private:
  Vector3 size_ = Vector3::one;
};
