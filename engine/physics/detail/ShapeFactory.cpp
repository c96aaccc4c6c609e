#include "engine/physics/detail/ShapeFactory.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "engine/physics/ColliderShape.h"
#include "engine/physics/detail/BulletMath.h"

namespace {
constexpr btScalar kMinimumSize = 1e-4f;
// Bullet's default margin, reduced on small boxes so that it never eats a noticeable part of them.
constexpr btScalar kBoxMargin = 0.04f;
}  // namespace

std::unique_ptr<btCollisionShape> CreateBulletShape(const ColliderShape& shape) {
  switch (shape.kind) {
    case ColliderShape::Kind::Box: {
      const btVector3 half =
          ToBullet(Vector3::Max(shape.halfExtents, {kMinimumSize, kMinimumSize, kMinimumSize}));
      auto box = std::make_unique<btBoxShape>(half);
      box->setMargin(std::min(kBoxMargin, half[half.minAxis()] * btScalar(0.25)));
      return box;
    }
    case ColliderShape::Kind::Sphere:
      return std::make_unique<btSphereShape>(std::max<btScalar>(shape.radius, kMinimumSize));
    case ColliderShape::Kind::Capsule: {
      const btScalar radius = std::max<btScalar>(shape.radius, kMinimumSize);
      const btScalar cylinder = std::max<btScalar>(shape.height - 2 * shape.radius, 0);
      switch (shape.axis) {
        case 0:
          return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        case 2:
          return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        default:
          return std::make_unique<btCapsuleShape>(radius, cylinder);
      }
    }
  }
  return std::make_unique<btSphereShape>(kMinimumSize);
}
