#pragma once
// SceneMirror: keeps the Bullet world in step with the scene. Colliders and rigidbodies register
// as they are enabled and leave at once when disabled; additions, hierarchy and geometry changes
// are applied by Sync(), which also follows transforms and layers changed by code. Transforms are
// observed, so Sync() touches only the ones that moved; layers are polled only after some object's
// layer changed.

#include <LinearMath/btVector3.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"

class BulletWorld;
class Collider;
class PhysicsLayers;
class Rigidbody;
class Transform;
struct BodyBinding;
struct ColliderBinding;
struct TransformWatch;

class SceneMirror {
 public:
  SceneMirror(BulletWorld& bullet, const PhysicsLayers& layers, const btVector3& gravity);
  ~SceneMirror();
  SceneMirror(const SceneMirror&) = delete;
  SceneMirror& operator=(const SceneMirror&) = delete;

  void ColliderEnabled(Collider& collider);
  void ColliderDisabled(Collider& collider);
  // The trigger flag or the place in the hierarchy changed; `geometry`: also size or centre.
  void ColliderChanged(Collider& collider, bool geometry);
  void BodyEnabled(Rigidbody& rigidbody);
  void BodyDisabled(Rigidbody& rigidbody);
  void BodyChanged(Rigidbody& rigidbody);

  void Sync();
  void SetGravity(const btVector3& gravity);

  // Around one Bullet step (Sync() comes first).
  void PrepareStep(float dt);
  void FinishStep();

  // Whether the body's transform was moved by code since the world last saw it.
  bool MovedByCode(const BodyBinding& body) const;

 private:
  void Queue(ColliderBinding& binding);
  void Queue(BodyBinding& binding);
  void QueueRebuild(BodyBinding& binding);

  void ProcessBodies();
  void ProcessColliders();
  void RebuildCompounds();
  void ApplyCollisionMatrix();
  void PollLayers();
  void ProcessMoved();
  TransformWatch& Watch(Transform& transform);
  void Unwatch(TransformWatch& watch);

  void AddBody(BodyBinding& body);
  void RemoveBody(BodyBinding& body);
  void ReAddBody(BodyBinding& body);
  void AddCollider(ColliderBinding& collider, BodyBinding* owner);
  void RemoveCollider(ColliderBinding& collider);
  void Reshape(ColliderBinding& collider);
  void ColliderMoved(ColliderBinding& collider);
  void RefreshStandalone(ColliderBinding& collider);
  // Moves a standalone collider to its transform's pose (parking it while that is not finite).
  void Place(ColliderBinding& collider);
  void ReportParked(const ColliderBinding& collider);
  void WakeAround(ColliderBinding& collider);
  void WakeAround(BodyBinding& body);
  BodyBinding* FindOwner(const Collider& collider) const;
  void Record(BodyBinding& body);
  // Records the body's new pose and moves the triggers it carries along.
  void RecordAttached(BodyBinding& body);
  void UpdateNested(BodyBinding& body);

  BulletWorld& bullet_;
  const PhysicsLayers& layers_;
  btVector3 gravity_;
  std::vector<ColliderBinding*> colliders_;
  std::vector<BodyBinding*> bodies_;  // few; each keeps its own seen version
  std::vector<Ref<Collider>> colliderQueue_;
  std::vector<Ref<Rigidbody>> bodyQueue_;
  std::vector<Ref<Rigidbody>> rebuildQueue_;
  std::vector<Ref<Collider>> colliderScratch_;
  std::vector<Ref<Rigidbody>> bodyScratch_;
  std::vector<std::unique_ptr<TransformWatch>> watches_;
  std::vector<TransformWatch*> moved_;  // watches queued since the last Sync
  std::vector<TransformWatch*> movedScratch_;
  std::vector<std::unique_ptr<TransformWatch>> retired_;  // unused, but still queued
  bool writingBack_ = false;  // mutes the watches while the world moves transforms itself
  uint64_t seenLayers_ = 0;   // GameObject::layerChangeCount() at the last layer poll
  uint32_t seenMatrix_ = 0;
  int nestedBodies_ = 0;
};
