#pragma once
// Decides which pairs of collision objects Bullet considers at all: their layers must collide, at
// least one side must belong to (or travel with) a rigidbody, and a body never meets the triggers
// it carries. Children of compound shapes are filtered by their own layers as well.

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

  // Routes Bullet's compound child callbacks (process-wide) to the layer check of child shapes.
  static void InstallChildShapeFilter();
};
