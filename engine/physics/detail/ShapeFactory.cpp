/*
 * Turns a collider's geometry into a Bullet collision shape, and can later change a box or sphere
 * to new sizes in place. Creation and resizing take their box extents, box margin and sphere
 * radius from the same helpers, so a resized shape matches a newly created one. Capsules are only
 * ever built, so a change to one means building another.
 */
#include "engine/physics/detail/ShapeFactory.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "engine/physics/ColliderShape.h"
#include "engine/physics/detail/BulletMath.h"

namespace {
constexpr btScalar kMinimumSize = 1e-4f;
// Bullet's default margin, reduced on small boxes so that it never eats a noticeable part of them.
constexpr btScalar kBoxMargin = 0.04f;

btVector3 BoxHalfExtents(const ColliderShape& shape) {
  return ToBullet(Vector3::Max(shape.halfExtents, {kMinimumSize, kMinimumSize, kMinimumSize}));
}
// The margin is a quarter of the smallest half extent, capped at the default: a smallest half
// extent of 0.1 gives 0.025, and from 0.16 up the cap of 0.04 applies.
btScalar BoxMargin(const btVector3& half) { return std::min(kBoxMargin, half[half.minAxis()] * btScalar(0.25)); }
btScalar SphereRadius(const ColliderShape& shape) { return std::max<btScalar>(shape.radius, kMinimumSize); }
}  // namespace

std::unique_ptr<btCollisionShape> CreateBulletShape(const ColliderShape& shape) {
  switch (shape.kind) {
    case ColliderShape::Kind::Box: {
      const btVector3 half = BoxHalfExtents(shape);
      auto box = std::make_unique<btBoxShape>(half);
      box->setMargin(BoxMargin(half));
      return box;
    }
    case ColliderShape::Kind::Sphere:
      return std::make_unique<btSphereShape>(SphereRadius(shape));
    case ColliderShape::Kind::Capsule: {
      const btScalar radius = std::max<btScalar>(shape.radius, kMinimumSize);
      // Height includes both round caps, so height 2 with radius 0.5 leaves a cylinder of 1. A
      // height below twice the radius is clamped to 0, which leaves a plain sphere.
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
  // Reached only when the kind matches no case, so the caller gets a tiny sphere and not null.
  return std::make_unique<btSphereShape>(kMinimumSize);
}

bool ResizeBulletShape(btCollisionShape& shape, const ColliderShape& was, const ColliderShape& now) {
  // The unchecked casts below rely on this test and on the shape really having been made from
  // `was`.
  if (was.kind != now.kind) return false;
  switch (now.kind) {
    case ColliderShape::Kind::Box: {
      auto& box = static_cast<btBoxShape&>(shape);
      const btVector3 half = BoxHalfExtents(now);
      const btScalar margin = BoxMargin(half);
      // Bullet's setMargin adjusts the stored dimensions by the change in margin, so it has to
      // come before they are overwritten. Bullet stores a box without its margin, hence the
      // subtraction in the next step.
      box.setMargin(margin);
      box.setImplicitShapeDimensions(half - btVector3(margin, margin, margin));
      return true;
    }
    case ColliderShape::Kind::Sphere:
      static_cast<btSphereShape&>(shape).setUnscaledRadius(SphereRadius(now));
      return true;
    case ColliderShape::Kind::Capsule:
      return false;
  }
  return false;
}
