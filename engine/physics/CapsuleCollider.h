#pragma once
// CapsuleCollider: a capsule along one local axis (`direction`: 0 = X, 1 = Y, 2 = Z) around
// `center`. `height` is the whole length, caps included; a height below twice the radius makes it
// a sphere. The axis's scale component scales the height, the larger of the others the radius.

#include "engine/physics/Collider.h"

class CapsuleCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float value);
  float height() const { return height_; }
  void SetHeight(float value);
  int direction() const { return direction_; }
  // Values outside 0..2 are refused with an error in the log.
  void SetDirection(int axis);

 protected:
  ColliderShape ShapeAtScale(const Vector3& scale) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};
