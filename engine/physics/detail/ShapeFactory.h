#pragma once
// Builds the Bullet shape of a collider's geometry.

#include <memory>

class btCollisionShape;
struct ColliderShape;

// Degenerate sizes are raised to a small minimum so that Bullet never sees an empty shape.
std::unique_ptr<btCollisionShape> CreateBulletShape(const ColliderShape& shape);
