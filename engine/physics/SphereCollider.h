#pragma once
// SphereCollider: a sphere of `radius` around `center`; the largest scale component scales it.

#include "engine/physics/Collider.h"

class SphereCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float value);

 protected:
  ColliderShape ShapeAtScale(const Vector3& scale) const override;

 private:
  float radius_ = 0.5f;
};
