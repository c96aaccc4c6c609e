/*
 * Builds one Bullet body from a rigidbody's settings and colliders and converts between two
 * frames: Bullet places the body at its centre of mass, the transform at its own origin.
 * ApplySettings copies flags, mass and gravity; RebuildCompound finds the centre of mass, picks
 * the shape and the collision filter, then sets the pose. Both call ApplyMass, since inertia
 * depends on mass and shape alike. RebuildCompound and Teleport get their pose from BodyPose,
 * which relies on centerOfMass being up to date and refuses non-finite results.
 */
#include "engine/physics/detail/BodyBinding.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ColliderBinding.h"
#include "engine/physics/detail/ObjectTags.h"
#include "engine/physics/detail/SurfaceDefaults.h"

namespace {

btVector3 Factor(RigidbodyConstraints value, RigidbodyConstraints x, RigidbodyConstraints y,
                 RigidbodyConstraints z) {
  return {HasAll(value, x) ? 0.0f : 1.0f, HasAll(value, y) ? 0.0f : 1.0f,
          HasAll(value, z) ? 0.0f : 1.0f};
}

// Inertia of a body without colliders: a solid ball of half a metre radius.
btVector3 DefaultInertia(float mass) {
  // This is 2/5 of mass times radius squared with radius 0.5, so mass 10 gives 1 about each axis.
  const float i = 0.4f * mass * 0.25f;
  return {i, i, i};
}

// Exact comparison would send a collider whose rotation picked up rounding to the compound path.
bool IsIdentity(const Quaternion& q) { return std::abs(q.w) > 1.0f - 1e-7f; }

}  // namespace

BodyBinding::BodyBinding(Rigidbody& owner)
    : rigidbody(owner),
      compound(std::make_unique<btCompoundShape>()),
      empty(std::make_unique<btEmptyShape>()) {
  btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, empty.get());
  info.m_friction = kSurfaceFriction;
  info.m_restitution = kSurfaceRestitution;
  info.m_linearSleepingThreshold = kSleepLinearSpeed;
  info.m_angularSleepingThreshold = kSleepAngularSpeed;
  body = std::make_unique<btRigidBody>(info);
  Tag(*body, *this);
}

BodyBinding::~BodyBinding() = default;

Vector3 BodyBinding::OriginPosition() const {
  const btTransform& pose = body->getWorldTransform();
  return FromBullet(pose.getOrigin()) - FromBullet(pose.getRotation()) * centerOfMass;
}

Quaternion BodyBinding::Rotation() const {
  return FromBullet(body->getWorldTransform().getRotation());
}

btTransform BodyBinding::BodyPose(const Vector3& origin, const Quaternion& rotation) const {
  // A centre of mass at (0, 1, 0) and a quarter turn about z put the body of a transform at (5, 0,
  // 0) at (4, 0, 0); OriginPosition subtracts the same offset to get back.
  const btTransform pose = ToBullet(origin + rotation * centerOfMass, rotation);
  if (IsFinite(pose)) {
    poseRefused = false;
    return pose;
  }
  if (!poseRefused) {
    Debug::LogError("rigidbody on " + rigidbody.gameObject().name() +
                    " was given a non-finite pose; it stays where it was");
  }
  poseRefused = true;
  return body->getWorldTransform();
}

bool BodyBinding::ApplySettings(const btVector3& gravity) {
  const Rigidbody& rb = rigidbody;
  const int flags = body->getCollisionFlags();
  const bool wasKinematic = (flags & btCollisionObject::CF_KINEMATIC_OBJECT) != 0;
  body->setCollisionFlags(rb.isKinematic() ? flags | btCollisionObject::CF_KINEMATIC_OBJECT
                                           : flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
  body->setLinearFactor(Factor(rb.constraints(), RigidbodyConstraints::FreezePositionX,
                               RigidbodyConstraints::FreezePositionY,
                               RigidbodyConstraints::FreezePositionZ));
  body->setAngularFactor(Factor(rb.constraints(), RigidbodyConstraints::FreezeRotationX,
                                RigidbodyConstraints::FreezeRotationY,
                                RigidbodyConstraints::FreezeRotationZ));
  ApplyMass();
  const int bodyFlags = body->getFlags();
  // Without this flag Bullet would give the body the world's gravity again when it is added to the
  // world.
  body->setFlags(rb.useGravity() ? bodyFlags & ~BT_DISABLE_WORLD_GRAVITY
                                 : bodyFlags | BT_DISABLE_WORLD_GRAVITY);
  body->setGravity(rb.useGravity() ? gravity : btVector3(0, 0, 0));
  // Kinematic bodies stay awake. Going back to dynamic needs the forced call, because activate
  // does not leave DISABLE_DEACTIVATION.
  if (rb.isKinematic()) {
    body->forceActivationState(DISABLE_DEACTIVATION);
  } else if (body->getActivationState() == DISABLE_DEACTIVATION) {
    body->forceActivationState(ACTIVE_TAG);
  }
  // The factors act on forces and impulses, not on velocity already there, so a newly frozen axis
  // is cleared here.
  body->setLinearVelocity(body->getLinearVelocity() * body->getLinearFactor());
  body->setAngularVelocity(body->getAngularVelocity() * body->getAngularFactor());
  dampingStep = 0;  // recomputed at the next step
  body->activate(true);
  return wasKinematic != rb.isKinematic();
}

void BodyBinding::ApplyMass() {
  if (rigidbody.isKinematic()) {
    // Zero mass gives Bullet an inverse mass of zero, so contacts cannot push the body.
    body->setMassProps(0.0f, btVector3(0, 0, 0));
  } else {
    const float mass = rigidbody.mass();
    btVector3 inertia = DefaultInertia(mass);
    if (children.size() == 1 && IsIdentity(children[0]->localRotation)) {
      // One collider centred on the centre of mass: its own inertia is exact.
      children[0]->shape->calculateLocalInertia(mass, inertia);
    } else if (!children.empty()) {
      compound->calculateLocalInertia(mass, inertia);  // the compound's box approximation
    }
    body->setMassProps(mass, inertia);
  }
  body->updateInertiaTensor();
}

bool BodyBinding::RebuildCompound() {
  const Transform& t = rigidbody.transform();
  const Vector3 origin = t.position();
  const Quaternion rotation = t.rotation();
  const Quaternion toBody = Quaternion::Inverse(rotation);

  // Centre of mass: the volume-weighted centre of the colliders (uniform density).
  Vector3 weighted;
  float volume = 0;
  for (ColliderBinding* child : children) {
    child->localPosition = toBody * (child->collider.worldCenter() - origin);
    child->localRotation = toBody * child->collider.transform().rotation();
    if (!IsFinite(child->localPosition)) continue;  // left out of the compound below
    // The floor keeps flat colliders counted and the sum above zero. Volume 1 at x = 0 and volume
    // 2 at x = 3 give a centre at x = 2.
    const float v = std::max(child->geometry.Volume(), 1e-9f);
    weighted += child->localPosition * v;
    volume += v;
  }
  centerOfMass = volume > 0 ? weighted / volume : Vector3::zero;

  // Backwards, so that a removal does not disturb the indices still to come.
  for (int i = compound->getNumChildShapes() - 1; i >= 0; --i) compound->removeChildShapeByIndex(i);
  uint32_t newGroup = 0, newMask = 0;
  ColliderBinding* sole = nullptr;  // the one shape the body can use without a compound around it
  int placed = 0;
  for (ColliderBinding* child : children) {
    if (!IsFinite(child->localPosition)) continue;
    sole = child;
    ++placed;
    // The body has one filter for its whole shape, so it takes the union: bits 1 and 4 give group
    // 5.
    newGroup |= child->groupBit;
    newMask |= child->collisionMask;
  }
  // A shape used directly takes the body's pose, so its own rotation must be identity; its offset
  // is zero, as the lone collider's centre is the centre of mass.
  if (placed != 1 || !IsIdentity(sole->localRotation)) sole = nullptr;
  if (!sole) {
    for (ColliderBinding* child : children) {
      if (!IsFinite(child->localPosition)) continue;
      compound->addChildShape(ToBullet(child->localPosition - centerOfMass, child->localRotation),
                              child->shape.get());
    }
    compound->recalculateLocalAabb();  // removals do not shrink the bounds by themselves
  }
  // A single centred collider is the body's shape itself: compound pairs cost several times more
  // than the direct shape-shape algorithms.
  btCollisionShape* wanted = sole                ? sole->shape.get()
                             : children.empty() ? static_cast<btCollisionShape*>(empty.get())
                                                : static_cast<btCollisionShape*>(compound.get());
  // Compares which shape object is used: the same compound with other children counts as unchanged
  // unless the filter differs.
  const bool changed = body->getCollisionShape() != wanted || newGroup != group || newMask != mask;
  body->setCollisionShape(wanted);
  group = newGroup;
  mask = newMask;
  ApplyMass();

  // Fast movers sweep a sphere inside their shape, so thin floors cannot be skipped in one step.
  if (children.empty()) {
    body->setCcdMotionThreshold(0);
  } else {
    btVector3 min, max;
    wanted->getAabb(btTransform::getIdentity(), min, max);
    const btVector3 half = (max - min) * 0.5f;
    // The smallest half extent: a box of 2 x 0.2 x 1 gives about 0.1, so the sweep starts beyond
    // 0.1 of travel per step, with a sphere of 0.08.
    const btScalar radius = half[half.minAxis()];
    body->setCcdMotionThreshold(radius);
    body->setCcdSweptSphereRadius(radius * 0.8f);
  }

  const btTransform pose = BodyPose(origin, rotation);
  body->setWorldTransform(pose);
  body->setInterpolationWorldTransform(pose);
  body->activate(true);
  compoundChanged = false;
  return changed;
}

// The compound and the body hold plain pointers, so this must run before the shape is freed.
void BodyBinding::ReleaseShape(btCollisionShape& shape) {
  compound->removeChildShape(&shape);
  if (body->getCollisionShape() == &shape) body->setCollisionShape(empty.get());
}

void BodyBinding::Teleport() {
  const Transform& t = rigidbody.transform();
  const btTransform pose = BodyPose(t.position(), t.rotation());
  body->setWorldTransform(pose);
  // Bullet works out a kinematic body's velocity from the gap between the two transforms; setting
  // both keeps the jump from counting as speed.
  body->setInterpolationWorldTransform(pose);
  body->activate(true);
}
