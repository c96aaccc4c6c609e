// The parts of BodyBinding that run around each simulation step.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BodyBinding.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/SurfaceDefaults.h"

namespace {

// Bullet scales velocities by (1 - d)^dt each step; this d gives the factor 1 / (1 + dt * drag).
btScalar BulletDamping(float drag, float dt) {
  if (drag <= 0 || dt <= 0) return 0;
  return 1 - std::pow(1 / (1 + dt * drag), 1 / dt);
}

}  // namespace

void BodyBinding::BeginStep(float dt) {
  Rigidbody& rb = rigidbody;
  moving = false;
  posed = false;
  if (rb.hasMoveTarget_ || rb.hasRotateTarget_) {
    const Quaternion rotation = rb.hasRotateTarget_ ? rb.rotateTarget_.normalized() : Rotation();
    const Vector3 origin = OriginPosition();
    if (rb.isKinematic()) {
      // Bullet derives the kinematic velocity from the previous pose, so dynamic bodies get pushed.
      body->setWorldTransform(BodyPose(rb.hasMoveTarget_ ? rb.moveTarget_ : origin, rotation));
      posed = true;
    } else {
      if (rb.hasRotateTarget_) {
        const btTransform pose = BodyPose(origin, rotation);
        body->setWorldTransform(pose);
        body->setInterpolationWorldTransform(pose);
        posed = true;
      }
      if (rb.hasMoveTarget_ && dt > 0) {
        // Travel there within this step as a velocity, so the solver stops the body at obstacles.
        const Vector3 from = FromBullet(body->getWorldTransform().getOrigin());
        const Vector3 to = rb.moveTarget_ + rotation * centerOfMass;
        moveVelocity = Vector3::Scale((to - from) / dt, FromBullet(body->getLinearFactor()));
        velocityBeforeMove = FromBullet(body->getLinearVelocity());
        // What the body's own velocity becomes by gravity and the forces of this step alone.
        const btVector3 pull = body->getGravity() + body->getTotalForce() * body->getInvMass();
        velocityUnhindered = velocityBeforeMove + FromBullet(pull * body->getLinearFactor()) * dt;
        body->setLinearVelocity(ToBullet(velocityBeforeMove + moveVelocity));
        // Without friction for this step: the move must arrive where asked unless something blocks
        // it.
        body->setFriction(0);
        moving = true;
      }
    }
    body->activate(true);
    rb.hasMoveTarget_ = false;
    rb.hasRotateTarget_ = false;
  }
  if (!rb.isKinematic() && dampingStep != dt) {
    dampingStep = dt;
    body->setDamping(BulletDamping(rb.drag(), dt), BulletDamping(rb.angularDrag(), dt));
  }
  wasActive = body->isActive();
  stepStartVelocity = FromBullet(body->getLinearVelocity());
}

bool BodyBinding::EndStep() {
  if (moving) {
    // Take the move's velocity out again. Contacts during the move may slow the body's own motion,
    // down to rest on each axis, but never add to it or reverse it: the impulses that stopped the
    // move at an obstacle (or turned it along a wall or a landing) are not the body's momentum.
    Vector3 own = FromBullet(body->getLinearVelocity()) - moveVelocity;
    for (int axis = 0; axis < 3; ++axis) {
      const float unhindered = velocityUnhindered[axis];
      own[axis] = std::clamp(own[axis], std::fmin(unhindered, 0.0f), std::fmax(unhindered, 0.0f));
    }
    body->setLinearVelocity(ToBullet(own));
    body->setFriction(kSurfaceFriction);
    moving = false;
  }
  wrote = rigidbody.isKinematic() ? posed : (wasActive || body->isActive());
  if (wrote) rigidbody.transform().SetPositionAndRotation(OriginPosition(), Rotation());
  return wrote;
}
