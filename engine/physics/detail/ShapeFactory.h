#pragma once
// Builds the Bullet shape of a collider's geometry.

#include <memory>

class btCollisionShape;
struct ColliderShape;

// Degenerate sizes are raised to a small minimum so that Bullet never sees an empty shape.
std::unique_ptr<btCollisionShape> CreateBulletShape(const ColliderShape& shape);

// Gives a shape made by CreateBulletShape(`was`) the size of `now` in place, keeping its address
// (and with it the body's pairs and contacts). False when the kinds differ or the kind cannot be
// resized; the caller then builds a new shape.
bool ResizeBulletShape(btCollisionShape& shape, const ColliderShape& was, const ColliderShape& now);
