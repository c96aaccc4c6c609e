#pragma once
// PhysicsWorld: the engine system that runs the simulation (engine.System<PhysicsWorld>()).
//
// Each physics step: transforms moved by code since the last step are synchronised into the world,
// requested moves and forces are applied, the world advances by exactly one step of the fixed time,
// dynamic bodies write their poses back to their transforms, then trigger and collision callbacks
// are delivered. Queries synchronise moved transforms first as well, so they see the scene as it
// is.

#include <memory>
#include <span>

#include "engine/core/EngineSystem.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

class Engine;
class Collider;
class btCollisionWorld;
class BulletWorld;
class SceneMirror;
class ContactTracker;

class PhysicsWorld : public EngineSystem {
 public:
  static constexpr float kDefaultGravityY = -9.81f;

  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;

  PhysicsLayers& layers() { return layers_; }
  const PhysicsLayers& layers() const { return layers_; }
  Vector3 gravity() const { return gravity_; }
  void SetGravity(const Vector3& value);
  bool queriesHitTriggers() const { return queriesHitTriggers_; }
  void SetQueriesHitTriggers(bool value) { queriesHitTriggers_ = value; }

  // The nearest hit along the ray within maxDistance; `hit` may be null.
  bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance,
               LayerMask mask, QueryTriggerInteraction triggers);
  // The nearest hits, sorted by distance, as many as `results` holds; returns how many were stored.
  int RaycastAll(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                 float maxDistance, LayerMask mask, QueryTriggerInteraction triggers);
  // Colliders whose shape penetrates the box or sphere (touching surfaces do not count), as many
  // as `results` holds; returns how many were stored.
  int OverlapBox(const Vector3& center, const Vector3& halfExtents, std::span<Collider*> results,
                 const Quaternion& orientation, LayerMask mask, QueryTriggerInteraction triggers);
  int OverlapSphere(const Vector3& center, float radius, std::span<Collider*> results,
                    LayerMask mask, QueryTriggerInteraction triggers);

  // Brings the world in step with the scene now (queries and steps do it themselves).
  void SyncTransforms();
  // The Bullet world underneath, for tools and benchmarks that measure against raw Bullet.
  btCollisionWorld& bulletWorld();

  void OnPhysicsStep(float fixedDeltaTime) override;

 private:
  friend class Collider;
  friend class Rigidbody;

  SceneMirror& mirror() { return *mirror_; }
  bool HitsTriggers(QueryTriggerInteraction triggers) const;

  Engine& engine_;
  PhysicsLayers layers_;
  Vector3 gravity_{0.0f, kDefaultGravityY, 0.0f};
  bool queriesHitTriggers_ = true;
  std::unique_ptr<BulletWorld> bullet_;
  std::unique_ptr<SceneMirror> mirror_;
  std::unique_ptr<ContactTracker> contacts_;
};
