#pragma once
// ColliderBinding: what the physics world keeps for one collider while it takes part in the
// simulation. A collider is either a standalone collision object (static colliders, triggers) or a
// child of its rigidbody's compound shape.

#include <cstdint>
#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ColliderShape.h"

class btCollisionObject;
class btCollisionShape;
class btTransform;
class Collider;
class PhysicsLayers;
struct BodyBinding;
struct TransformWatch;

enum class ColliderMode : uint8_t { Outside, Standalone, Child };

struct ColliderBinding {
  explicit ColliderBinding(Collider& owner);
  ~ColliderBinding();

  // The binding of a collider, null when it never joined the world (or for null).
  static ColliderBinding* Of(const Collider* collider);

  Collider& collider;
  ColliderMode mode = ColliderMode::Outside;
  // The compound's body (Child), or the body a trigger moves with (Standalone); null when static.
  BodyBinding* body = nullptr;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;  // Standalone only
  size_t entry = 0;                           // index in the mirror's collider list
  TransformWatch* watch = nullptr;            // the watch on its transform, while in the world
  // Changes whenever the collider leaves the world, so that contact pairs recorded before can tell
  // they belong to an earlier stay.
  uint32_t registration = 0;
  bool trigger = false;  // isTrigger as registered
  int layer = 0;
  uint32_t groupBit = 0;       // 1 << layer
  uint32_t collisionMask = 0;  // layers this one collides with
  Vector3 builtScale;          // lossy scale the shape was built at
  ColliderShape geometry;      // world-unit geometry of the shape
  // Child: pose of the shape centre relative to the body's transform origin, in the body's frame.
  Vector3 localPosition;
  Quaternion localRotation;
  bool queued = false;           // waiting in the mirror's dirty list
  bool parked = false;           // standalone with a non-finite pose, out of every pair and query
  bool geometryChanged = false;  // size, centre or scale changed since the shape was built

  bool inWorld() const { return mode != ColliderMode::Outside; }
  bool isStatic() const { return mode == ColliderMode::Standalone && !body; }
  // Static geometry that bodies may rest on: when it moves or goes, they must wake up.
  bool supportsBodies() const { return isStatic() && !trigger; }

  // Builds the shape from the collider's current geometry and its transform's scale.
  void BuildShape();
  // Brings the built shape to the collider's current geometry in place; false when it cannot be
  // (then BuildShape makes a new one).
  bool ResizeShape();
  // The world pose of the shape's centre; false (pose left alone) when the transform's pose is not
  // finite.
  bool ReadPose(btTransform& pose) const;
  // The broadphase filter: a parked collider (non-finite pose) meets nothing.
  uint32_t ProxyGroup() const { return parked ? 0 : groupBit; }
  uint32_t ProxyMask() const { return parked ? 0 : collisionMask; }
  // Takes the layer of the collider's object; returns whether it changed.
  bool ReadLayer(const PhysicsLayers& layers);
  void RefreshCollisionMask(const PhysicsLayers& layers);
};
