#pragma once
// Rigidbody: puts its object under the physics simulation. The colliders on its object and below
// it (down to another Rigidbody) form its shape; its centre of mass is their volume-weighted
// centre. The body's pose is written back to the transform after every physics step; moving the
// transform by code teleports the body. Kinematic bodies move only when told (MovePosition,
// MoveRotation, the transform) and push dynamic bodies out of the way.
//
// Values set while the body is outside the world (object inactive, component disabled, not yet
// synchronised) are kept and applied when it enters. Leaving the world clears its velocities.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RigidbodyTypes.h"

struct BodyBinding;
class SceneMirror;

class Rigidbody : public Behaviour {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return mass_; }
  // Values below 1e-7 (and NaN) are raised to 1e-7.
  void SetMass(float value);
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool value);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool value);
  // Linear damping per second (0: none); the velocity is scaled by 1 / (1 + dt * drag) each step.
  float drag() const { return drag_; }
  void SetDrag(float value);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float value);
  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints value);

  // Metres per second; setting it wakes the body. Frozen axes stay at zero.
  Vector3 velocity() const;
  void SetVelocity(const Vector3& value);
  // Radians per second about each world axis.
  Vector3 angularVelocity() const;
  void SetAngularVelocity(const Vector3& value);

  // The body's pose (of the transform's origin); after a move by code, the transform's pose.
  Vector3 position() const;
  Quaternion rotation() const;
  // Centre of mass relative to the transform's origin, in the body's rotated frame.
  Vector3 centerOfMass() const;

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  // Moves the body to `position` during the next physics step. A dynamic body travels there as if
  // pushed, so that colliders stop it; a kinematic body sweeps there and pushes dynamic ones.
  void MovePosition(const Vector3& position);
  // Turns the body to `rotation` at the next physics step (also with frozen rotation).
  void MoveRotation(const Quaternion& rotation);

  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

 protected:
  void OnEnable() final;
  void OnDisable() final;
  void OnTransformParentChanged() final;

 private:
  friend class SceneMirror;
  friend struct BodyBinding;

  void SettingsChanged();
  Vector3 ConstrainLinear(const Vector3& v) const;
  Vector3 ConstrainAngular(const Vector3& v) const;

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool isKinematic_ = false;
  bool useGravity_ = true;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;

  // Kept while outside the world, handed over on entry.
  Vector3 velocity_;
  Vector3 angularVelocity_;
  Vector3 pendingForce_;  // newtons for the next step

  // Requested moves for the next physics step.
  Vector3 moveTarget_;
  Quaternion rotateTarget_;
  bool hasMoveTarget_ = false;
  bool hasRotateTarget_ = false;

  std::unique_ptr<BodyBinding> binding_;
};
