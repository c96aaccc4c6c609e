/*
 * Takes requests for a rigidbody and routes them to where they will count. While the binding is in
 * the world, velocities and forces go straight to the Bullet body and velocities are read back
 * from it; outside it they collect in the fields here until entry. Settings stay in the fields in
 * both cases, and the mirror is told that the body changed. Move and rotation targets wait behind
 * a flag for the next physics step. Non-finite vectors and quaternions are refused with an error
 * before anything is stored.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/BodyBinding.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/SceneMirror.h"

namespace {

// Zero must stay out: impulses are divided by the mass, and Bullet takes a mass of zero as a body
// that cannot be pushed.
constexpr float kMinimumMass = 1e-7f;

// Non-finite values would spread through the simulation; they are refused with an error.
bool Accept(const Rigidbody& rb, bool finite, const char* what) {
  if (finite) return true;
  Debug::LogError(std::string(what) + " of the rigidbody on " + rb.gameObject().name() +
                  " ignored: not a finite value");
  return false;
}
bool Finite(const Quaternion& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace

// Constructor and destructor sit here because the header only declares BodyBinding, and its
// unique_ptr needs the full type to delete it.
Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

// ---- settings --------------------------------------------------------------------------------

void Rigidbody::SetMass(float value) {
  mass_ = value >= kMinimumMass ? value : kMinimumMass;  // NaN fails the comparison too
  SettingsChanged();
}

void Rigidbody::SetIsKinematic(bool value) {
  if (value == isKinematic_) return;
  isKinematic_ = value;
  SettingsChanged();
}

void Rigidbody::SetUseGravity(bool value) {
  if (value == useGravity_) return;
  useGravity_ = value;
  SettingsChanged();
}

void Rigidbody::SetDrag(float value) {
  // Written so that NaN fails the comparison and ends as 0, as does a negative value.
  drag_ = value > 0 ? value : 0;
  SettingsChanged();
}

void Rigidbody::SetAngularDrag(float value) {
  angularDrag_ = value > 0 ? value : 0;
  SettingsChanged();
}

void Rigidbody::SetConstraints(RigidbodyConstraints value) {
  // Drops bits that are not freeze flags. The stored velocities are trimmed right away;
  // BodyBinding::ApplySettings does the same for those the Bullet body holds.
  constraints_ = value & RigidbodyConstraints::FreezeAll;
  velocity_ = ConstrainLinear(velocity_);
  angularVelocity_ = ConstrainAngular(angularVelocity_);
  SettingsChanged();
}

void Rigidbody::SettingsChanged() {
  if (isLive()) engine().System<PhysicsWorld>().mirror().BodyChanged(*this);
}

Vector3 Rigidbody::ConstrainLinear(const Vector3& v) const {
  // FreezePositionY, for example, turns (3, 2, 1) into (3, 0, 1).
  return {HasAll(constraints_, RigidbodyConstraints::FreezePositionX) ? 0.0f : v.x,
          HasAll(constraints_, RigidbodyConstraints::FreezePositionY) ? 0.0f : v.y,
          HasAll(constraints_, RigidbodyConstraints::FreezePositionZ) ? 0.0f : v.z};
}

Vector3 Rigidbody::ConstrainAngular(const Vector3& v) const {
  return {HasAll(constraints_, RigidbodyConstraints::FreezeRotationX) ? 0.0f : v.x,
          HasAll(constraints_, RigidbodyConstraints::FreezeRotationY) ? 0.0f : v.y,
          HasAll(constraints_, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : v.z};
}

// ---- state -----------------------------------------------------------------------------------

namespace {
bool InWorld(const std::unique_ptr<BodyBinding>& binding) { return binding && binding->inWorld; }
}  // namespace

Vector3 Rigidbody::velocity() const {
  return InWorld(binding_) ? FromBullet(binding_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const Vector3& value) {
  if (!Accept(*this, IsFinite(value), "velocity")) return;
  const Vector3 v = ConstrainLinear(value);
  if (!InWorld(binding_)) {
    velocity_ = v;
    return;
  }
  binding_->body->setLinearVelocity(ToBullet(v));
  // Bullet does not move a sleeping body, and setting a velocity does not wake it.
  binding_->body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
  return InWorld(binding_) ? FromBullet(binding_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& value) {
  if (!Accept(*this, IsFinite(value), "angular velocity")) return;
  const Vector3 w = ConstrainAngular(value);
  if (!InWorld(binding_)) {
    angularVelocity_ = w;
    return;
  }
  binding_->body->setAngularVelocity(ToBullet(w));
  binding_->body->activate(true);
}

Vector3 Rigidbody::position() const {
  // After a move by code the body still has its old pose until the next synchronisation, so the
  // transform answers then.
  if (InWorld(binding_) && !engine().System<PhysicsWorld>().mirror().MovedByCode(*binding_)) {
    return binding_->OriginPosition();
  }
  return transform().position();
}

Quaternion Rigidbody::rotation() const {
  if (InWorld(binding_) && !engine().System<PhysicsWorld>().mirror().MovedByCode(*binding_)) {
    return binding_->Rotation();
  }
  return transform().rotation();
}

Vector3 Rigidbody::centerOfMass() const {
  return InWorld(binding_) ? binding_->centerOfMass : Vector3::zero;
}

// ---- actions ---------------------------------------------------------------------------------

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (!Accept(*this, IsFinite(force), "force") || isKinematic_) return;
  // With mass 2, an Acceleration of 3 becomes a force of 6 and an Impulse of 3 a velocity change
  // of 1.5; Force and VelocityChange pass as given.
  const bool continuous = mode == ForceMode::Force || mode == ForceMode::Acceleration;
  // Continuous modes as a force over the next step, instant ones as a change of velocity.
  const Vector3 amount = mode == ForceMode::Acceleration ? force * mass_
                         : mode == ForceMode::Impulse    ? force / mass_
                                                         : force;
  if (!InWorld(binding_)) {
    if (continuous) {
      pendingForce_ += amount;
    } else {
      velocity_ += ConstrainLinear(amount);
    }
    return;
  }
  btRigidBody& body = *binding_->body;
  // applyCentralForce scales by the body's linear factor, which removes frozen axes;
  // setLinearVelocity takes what it gets, so that change is constrained first.
  if (continuous) {
    body.applyCentralForce(ToBullet(amount));
  } else {
    body.setLinearVelocity(body.getLinearVelocity() + ToBullet(ConstrainLinear(amount)));
  }
  body.activate(true);
}

void Rigidbody::MovePosition(const Vector3& position) {
  if (!Accept(*this, IsFinite(position), "move target")) return;
  // A later call before the step replaces this target.
  moveTarget_ = position;
  hasMoveTarget_ = true;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
  if (!Accept(*this, Finite(rotation), "rotation target")) return;
  rotateTarget_ = rotation;
  hasRotateTarget_ = true;
}

void Rigidbody::Sleep() {
  // ApplySettings keeps kinematic bodies from deactivating, so they are not put to sleep here
  // either.
  if (!InWorld(binding_) || isKinematic_) return;
  btRigidBody& body = *binding_->body;
  body.setLinearVelocity(btVector3(0, 0, 0));
  body.setAngularVelocity(btVector3(0, 0, 0));
  body.forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (InWorld(binding_)) binding_->body->activate(true);
}

bool Rigidbody::IsSleeping() const {
  return InWorld(binding_) && binding_->body->getActivationState() == ISLAND_SLEEPING;
}

// ---- life cycle ------------------------------------------------------------------------------

void Rigidbody::OnEnable() { engine().System<PhysicsWorld>().mirror().BodyEnabled(*this); }

void Rigidbody::OnDisable() {
  // Unlike OnEnable this copes with a missing PhysicsWorld, in which case there is nothing to
  // leave.
  if (PhysicsWorld* world = engine().FindSystem<PhysicsWorld>())
    world->mirror().BodyDisabled(*this);
}

void Rigidbody::OnTransformParentChanged() {
  engine().System<PhysicsWorld>().mirror().BodyChanged(*this);
}
