/*
 * Keeps a box's size non-negative and turns it, with the transform's scale, into the half extents
 * of a ColliderShape.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

void BoxCollider::SetSize(const Vector3& value) {
  size_ = {std::fabs(value.x), std::fabs(value.y), std::fabs(value.z)};
  GeometryChanged();
}

ColliderShape BoxCollider::ShapeAtScale(const Vector3& scale) const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Box;
  // A mirrored scale counts as its magnitude: size 2 at scale -3 gives a half extent of 3.
  shape.halfExtents = Vector3(std::fabs(size_.x * scale.x), std::fabs(size_.y * scale.y),
                              std::fabs(size_.z * scale.z)) *
                      0.5f;
  return shape;
}
