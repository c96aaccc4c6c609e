#pragma once
// BodyBinding: the Bullet rigid body of one Rigidbody, with the compound shape made of its
// colliders (or the shape of its only collider, when that sits unrotated). The body's frame sits
// at the centre of mass; the transform's origin is offset from it by `centerOfMass` (in the body's
// rotated frame).

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class btCollisionShape;
class btCompoundShape;
class btEmptyShape;
class btRigidBody;
class btTransform;
class btVector3;
class Rigidbody;
struct ColliderBinding;
struct TransformWatch;

struct BodyBinding {
  explicit BodyBinding(Rigidbody& owner);
  ~BodyBinding();

  Rigidbody& rigidbody;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btEmptyShape> empty;  // the shape while no collider is attached
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderBinding*> children;  // members of the compound
  std::vector<ColliderBinding*> carried;   // triggers that move with the body
  Vector3 centerOfMass;
  size_t entry = 0;                 // index in the mirror's body list
  uint32_t seenVersion = 0;         // transform version the body was last in step with
  TransformWatch* watch = nullptr;  // the watch on its transform, while in the world
  uint32_t group = 0;
  uint32_t mask = 0;
  bool inWorld = false;
  bool queued = false;               // waiting in the mirror's body list
  bool settingsChanged = false;      // kinematic, mass, gravity, constraints or drag changed
  bool compoundChanged = false;      // colliders joined, left or changed
  bool nested = false;               // another rigidbody sits above it in the hierarchy
  mutable bool poseRefused = false;  // a non-finite pose was refused (reported once)

  // Step bookkeeping.
  Vector3 moveVelocity;  // added for this step by MovePosition on a dynamic body
  Vector3 velocityBeforeMove;
  Vector3 velocityUnhindered;  // velocityBeforeMove after gravity and forces, without contacts
  Vector3 stepStartVelocity;  // linear velocity entering the step, for contact reports
  bool moving = false;        // MovePosition velocity applied this step
  bool posed = false;         // a kinematic move set the pose this step
  bool wasActive = false;
  bool wrote = false;     // the pose went to the transform after this step
  float dampingStep = 0;  // the step length the damping factors were computed for
  float linearDamping = 0;
  float angularDamping = 0;

  // Pose of the transform's origin from the body, and the body pose for a transform pose.
  Vector3 OriginPosition() const;
  Quaternion Rotation() const;
  btTransform BodyPose(const Vector3& origin, const Quaternion& rotation) const;

  // Takes the rigidbody's settings (kind, mass, gravity, constraints). Returns true when the kind
  // (dynamic or kinematic) changed, which needs the body to enter the world again.
  bool ApplySettings(const btVector3& gravity);
  // Rebuilds the compound from the attached colliders: centre of mass, shape, inertia, filter.
  // Returns true when the shape or the collision filter changed.
  bool RebuildCompound();
  // Lets go of a collider's shape that is about to be destroyed: out of the compound, or replaced by
  // the empty shape when the body used it directly (the next rebuild picks the real shape again).
  void ReleaseShape(btCollisionShape& shape);
  // Puts the body where its transform is, keeping its velocity.
  void Teleport();

  // Around one simulation step: requested moves, damping, and the pose written back.
  void BeginStep(float dt);
  // Returns whether the pose was written to the transform.
  bool EndStep();

 private:
  void ApplyMass();
};
