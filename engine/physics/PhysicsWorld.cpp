/*
 * Runs the physics step and answers ray and overlap queries on a Bullet world that a SceneMirror
 * keeps in line with the scene's colliders. Queries sync the mirror before they search, so they
 * see transforms moved since the last step. They share one filter, made of the layer mask and the
 * resolved trigger choice. Rays are first cut to a finite segment, and hit distances are scaled
 * back from it.
 */
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/BulletWorld.h"
#include "engine/physics/detail/ColliderBinding.h"
#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/Queries.h"
#include "engine/physics/detail/SceneMirror.h"

namespace {

Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// A ray given as origin, direction and distance, cut where nothing can lie beyond: rays of
// unbounded length would lose the hit distance's precision.
struct Segment {
  btVector3 from;
  btVector3 to;
  float length = 0;
};

// Returns false for a ray that can hit nothing. An infinite maxDistance is fine, since the bounds
// of the Bullet world cap the length.
bool MakeSegment(BulletWorld& bullet, const Vector3& origin, const Vector3& direction,
                 float maxDistance, Segment& segment) {
  const Vector3 unit = direction.normalized();
  // The distance test is written as a negation so that NaN, which fails every ordered comparison,
  // is refused too.
  if (!IsFinite(origin) || !IsFinite(unit) || unit == Vector3::zero || !(maxDistance > 0))
    return false;
  btVector3 min, max;
  bullet.Bounds(min, max);
  // The farthest the bounds reach from the origin on each axis, so its magnitude covers the
  // farthest corner. Bounds from -10 to 10 on each axis and origin (20, 0, 0) give (30, 10, 10),
  // and the ray is cut at about 34.2.
  const Vector3 reach = Vector3::Max(Abs(FromBullet(min) - origin), Abs(FromBullet(max) - origin));
  const float length = std::fmin(maxDistance, reach.magnitude() + 1.0f);
  segment = {ToBullet(origin), ToBullet(origin + unit * length), length};
  return true;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine),
      bullet_(std::make_unique<BulletWorld>(ToBullet(gravity_))),
      mirror_(std::make_unique<SceneMirror>(*bullet_, layers_, ToBullet(gravity_))),
      contacts_(std::make_unique<ContactTracker>()) {}

// The reverse of the construction order: the mirror was given the Bullet world and goes before it.
PhysicsWorld::~PhysicsWorld() {
  contacts_.reset();
  mirror_.reset();
  bullet_.reset();
}

void PhysicsWorld::SetGravity(const Vector3& value) {
  gravity_ = value;
  mirror_->SetGravity(ToBullet(value));
}

void PhysicsWorld::SyncTransforms() { mirror_->Sync(); }

btCollisionWorld& PhysicsWorld::bulletWorld() { return bullet_->dynamics(); }

void PhysicsWorld::OnPhysicsStep(float fixedDeltaTime) {
  // The order matters: the step has to start from the scene's current transforms, FinishStep
  // follows the simulation, and the contacts are read from the dispatcher once the step has
  // updated them.
  mirror_->Sync();
  mirror_->PrepareStep(fixedDeltaTime);
  bullet_->Step(fixedDeltaTime);
  mirror_->FinishStep();
  contacts_->Update(bullet_->dispatcher());
}

// An explicit choice overrides the world's setting; only UseGlobal falls back to it.
bool PhysicsWorld::HitsTriggers(QueryTriggerInteraction triggers) const {
  return triggers == QueryTriggerInteraction::UseGlobal
             ? queriesHitTriggers_
             : triggers == QueryTriggerInteraction::Collide;
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit,
                           float maxDistance, LayerMask mask, QueryTriggerInteraction triggers) {
  // Comes before MakeSegment, which cuts the ray by the Bullet world's bounds; stale bounds could
  // cut it short of a moved collider.
  mirror_->Sync();
  Segment segment;
  if (!MakeSegment(*bullet_, origin, direction, maxDistance, segment)) return false;
  RayHit found;
  if (!CastRay(bullet_->dynamics(), segment.from, segment.to, {mask.value, HitsTriggers(triggers)},
               found)) {
    return false;
  }
  if (hit) {
    hit->collider = &found.collider->collider;
    // The fraction runs along the cut segment, so it is scaled by that length and not by
    // maxDistance: 0.25 of a segment 40 long is 10.
    hit->distance = static_cast<float>(found.fraction) * segment.length;
    hit->point = origin + direction.normalized() * hit->distance;
    hit->normal = FromBullet(found.normal);
  }
  return true;
}

int PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                             std::span<RaycastHit> results, float maxDistance, LayerMask mask,
                             QueryTriggerInteraction triggers) {
  // With no room for a result, even the sync is skipped.
  if (results.empty()) return 0;
  mirror_->Sync();
  Segment segment;
  if (!MakeSegment(*bullet_, origin, direction, maxDistance, segment)) return 0;
  return CastRayAll(bullet_->dynamics(), segment.from, segment.to,
                    {mask.value, HitsTriggers(triggers)}, results);
}

int PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                             std::span<Collider*> results, const Quaternion& orientation,
                             LayerMask mask, QueryTriggerInteraction triggers) {
  if (results.empty() || !IsFinite(center) || !IsFinite(halfExtents)) return 0;
  mirror_->Sync();
  // The probe keeps only a pointer to its shape, so the shape is declared first and outlives it.
  btBoxShape box(ToBullet(Abs(halfExtents)));
  // Bullet gives box shapes a collision margin by default; this probe works without one.
  box.setMargin(0);
  btCollisionObject probe;
  probe.setCollisionShape(&box);
  probe.setWorldTransform(ToBullet(center, orientation.normalized()));
  return Overlap(bullet_->dynamics(), probe, {mask.value, HitsTriggers(triggers)}, results);
}

int PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::span<Collider*> results,
                                LayerMask mask, QueryTriggerInteraction triggers) {
  if (results.empty() || !IsFinite(center) || !(radius >= 0) || !std::isfinite(radius)) return 0;
  mirror_->Sync();
  btSphereShape sphere(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  // A sphere looks the same from every side, so the identity rotation will do.
  probe.setWorldTransform(ToBullet(center, Quaternion::identity));
  return Overlap(bullet_->dynamics(), probe, {mask.value, HitsTriggers(triggers)}, results);
}
