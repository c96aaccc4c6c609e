/*
 * Stores a capsule's radius, height and axis, reports accepted changes through GeometryChanged and
 * scales them into a ColliderShape.
 */
#include "engine/physics/CapsuleCollider.h"

#include <cmath>
#include <string>

#include "engine/core/Debug.h"

void CapsuleCollider::SetRadius(float value) {
  radius_ = std::fabs(value);
  GeometryChanged();
}

void CapsuleCollider::SetHeight(float value) {
  height_ = std::fabs(value);
  GeometryChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  if (axis < 0 || axis > 2) {
    Debug::LogError("capsule direction " + std::to_string(axis) + " is not an axis (0, 1 or 2)");
    return;
  }
  direction_ = axis;
  GeometryChanged();
}

ColliderShape CapsuleCollider::ShapeAtScale(const Vector3& scale) const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Capsule;
  shape.axis = direction_;
  // The two axes across the capsule, wrapping round: direction 2 reads components 0 and 1.
  const float a = std::fabs(scale[(direction_ + 1) % 3]);
  const float b = std::fabs(scale[(direction_ + 2) % 3]);
  shape.radius = radius_ * std::fmax(a, b);
  // Never shorter than two radii: radius 0.5 and height 2 along Y at scale (3, 1, 1) give radius
  // 1.5 and height 3.
  shape.height = std::fmax(height_ * std::fabs(scale[direction_]), 2.0f * shape.radius);
  return shape;
}
