/*
 * Stores the radius without its sign and sizes the sphere by the largest absolute scale: radius
 * 0.5 at scale (1, -3, 2) gives 1.5.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

void SphereCollider::SetRadius(float value) {
  radius_ = std::fabs(value);
  GeometryChanged();
}

ColliderShape SphereCollider::ShapeAtScale(const Vector3& scale) const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Sphere;
  const float largest =
      std::fmax(std::fabs(scale.x), std::fmax(std::fabs(scale.y), std::fabs(scale.z)));
  shape.radius = radius_ * largest;
  return shape;
}
