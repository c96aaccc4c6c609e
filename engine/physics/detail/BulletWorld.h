#pragma once
// BulletWorld: the Bullet objects of one physics world. Rigid bodies live in the dynamics world;
// standalone collision objects (static colliders and triggers) have a broadphase proxy only, so
// that the per-step work over the world's object list never touches them: an idle static collider
// costs nothing per step.

#include <LinearMath/btVector3.h>

#include <cstdint>
#include <memory>

#include "engine/physics/detail/PairFilter.h"

class btCollisionObject;
class btRigidBody;
class btTransform;
class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
struct btDbvtBroadphase;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;

class BulletWorld {
 public:
  explicit BulletWorld(const btVector3& gravity);
  ~BulletWorld();
  BulletWorld(const BulletWorld&) = delete;
  BulletWorld& operator=(const BulletWorld&) = delete;

  btDiscreteDynamicsWorld& dynamics() { return *dynamics_; }
  btCollisionDispatcher& dispatcher() { return *dispatcher_; }
  btDbvtBroadphase& broadphase() { return *broadphase_; }

  void AddStandalone(btCollisionObject& object, uint32_t group, uint32_t mask);
  void RemoveStandalone(btCollisionObject& object);
  // Places the object and updates its broadphase bounds.
  void MoveStandalone(btCollisionObject& object, const btTransform& pose);
  // Drops the object's pairs (and their cached contacts); they are found again by the next step.
  void ForgetPairs(btCollisionObject& object);

  void AddBody(btRigidBody& body, uint32_t group, uint32_t mask);
  void RemoveBody(btRigidBody& body);
  // Recomputes the body's broadphase bounds after a change of pose or shape.
  void UpdateBounds(btRigidBody& body);

  // Wakes every dynamic body whose bounds overlap the box (used when static geometry changes).
  void WakeBodiesIn(const btVector3& min, const btVector3& max);
  // World bounds of everything in the broadphase.
  void Bounds(btVector3& min, btVector3& max) const;

  // Exactly one simulation step of `dt`.
  void Step(float dt);

 private:
  PairFilter filter_;
  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
};
