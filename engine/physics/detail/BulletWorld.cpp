/*
 * Owns the Bullet objects of one world and steps them. Rigid bodies enter through the dynamics
 * world, which steps them; standalone objects get a proxy made by hand in the same broadphase, so
 * pairs between the two kinds are still found. One pair filter serves both routes, and it is in
 * place before the first proxy exists. A standalone object's broadphase handle records whether it
 * is in: null means out.
 */
#include "engine/physics/detail/BulletWorld.h"

#include <btBulletDynamicsCommon.h>

BulletWorld::BulletWorld(const btVector3& gravity)
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()) {
  // Static proxies settle in the broadphase's fixed tree; re-balancing it every step would cost in
  // proportion to the static world while it never changes.
  broadphase_->m_fupdates = 0;
  // The pair cache keeps this raw pointer, so filter_ must outlive the broadphase.
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
  PairFilter::InstallChildShapeFilter();
  dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                        solver_.get(), configuration_.get());
  dynamics_->setGravity(gravity);
  // Six solver iterations, as game engines commonly use: stacks of small bodies rest as well as with
  // Bullet's ten, for a good part less work per contact.
  dynamics_->getSolverInfo().m_numIterations = 6;
  // Sleeping bodies keep their bounds.
  dynamics_->setForceUpdateAllAabbs(false);
}

BulletWorld::~BulletWorld() {
  // Users go before what they use: the dynamics world still takes leftover objects out of the
  // broadphase through the dispatcher, and the dispatcher draws on memory pools of the
  // configuration.
  dynamics_.reset();
  solver_.reset();
  broadphase_.reset();
  dispatcher_.reset();
  configuration_.reset();
}

// Shape, pose and tag must be set before: the bounds come from the first two, and the pair filter
// reads the tag.
void BulletWorld::AddStandalone(btCollisionObject& object, uint32_t group, uint32_t mask) {
  btVector3 min, max;
  object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
  btBroadphaseProxy* proxy =
      broadphase_->createProxy(min, max, object.getCollisionShape()->getShapeType(), &object,
                               static_cast<int>(group), static_cast<int>(mask), dispatcher_.get());
  object.setBroadphaseHandle(proxy);
}

void BulletWorld::RemoveStandalone(btCollisionObject& object) {
  btBroadphaseProxy* proxy = object.getBroadphaseHandle();
  if (!proxy) return;
  broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(proxy, dispatcher_.get());
  broadphase_->destroyProxy(proxy, dispatcher_.get());
  // With the handle null, a second removal does nothing and a later MoveStandalone only sets the
  // pose.
  object.setBroadphaseHandle(nullptr);
}

void BulletWorld::MoveStandalone(btCollisionObject& object, const btTransform& pose) {
  object.setWorldTransform(pose);
  object.setInterpolationWorldTransform(pose);
  btBroadphaseProxy* proxy = object.getBroadphaseHandle();
  if (!proxy) return;
  btVector3 min, max;
  object.getCollisionShape()->getAabb(pose, min, max);
  broadphase_->setAabb(proxy, min, max, dispatcher_.get());
}

void BulletWorld::ForgetPairs(btCollisionObject& object) {
  if (btBroadphaseProxy* proxy = object.getBroadphaseHandle()) {
    // Frees each pair's collision algorithm together with its contact manifolds.
    broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(proxy, dispatcher_.get());
  }
}

// Bullet gives a dynamic body the world's gravity here unless the body is flagged against it, so a
// gravity of its own has to be set afterwards.
void BulletWorld::AddBody(btRigidBody& body, uint32_t group, uint32_t mask) {
  dynamics_->addRigidBody(&body, static_cast<int>(group), static_cast<int>(mask));
}

void BulletWorld::RemoveBody(btRigidBody& body) { dynamics_->removeRigidBody(&body); }

void BulletWorld::UpdateBounds(btRigidBody& body) { dynamics_->updateSingleAabb(&body); }

namespace {
struct WakeCallback : btBroadphaseAabbCallback {
  bool process(const btBroadphaseProxy* proxy) override {
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (btRigidBody* body = btRigidBody::upcast(object);
        body && !body->isStaticOrKinematicObject()) {
      body->activate();
    }
    return true;
  }
};
}  // namespace

// The broadphase's own boxes are tested, and these can carry a margin, so a body slightly outside
// the box may wake too.
void BulletWorld::WakeBodiesIn(const btVector3& min, const btVector3& max) {
  WakeCallback wake;
  broadphase_->aabbTest(min, max, wake);
}

void BulletWorld::Bounds(btVector3& min, btVector3& max) const {
  broadphase_->getBroadphaseAabb(min, max);
}

// With zero sub-steps Bullet takes dt itself as the step: 0.02 advances the world by 0.02 at once
// and leaves no remainder for the next call.
void BulletWorld::Step(float dt) {
  // No sub-steps and no interpolation: the engine already runs fixed steps.
  dynamics_->stepSimulation(dt, 0, dt);
}
