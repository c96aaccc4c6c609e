/*
 * Turns scene changes into Bullet world changes in batches. Enabling or changing a component only
 * queues its binding, and Sync() drains the queues in a fixed order, while disabling takes effect
 * at once. A solid collider below a live body becomes a child shape of that body's compound;
 * triggers and colliders without a body get a Bullet object of their own. Transforms report their
 * moves through shared watches, which are muted while FinishStep() writes simulated poses back.
 * Sync() has to run before PrepareStep(), and FinishStep() after the Bullet step.
 */
#include "engine/physics/detail/SceneMirror.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BodyBinding.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/BulletWorld.h"
#include "engine/physics/detail/ColliderBinding.h"
#include "engine/physics/detail/ObjectTags.h"
#include "engine/physics/detail/SurfaceDefaults.h"
#include "engine/physics/detail/TransformWatch.h"

namespace {

// Bodies resting against static geometry that changes are woken within this margin.
constexpr btScalar kWakeMargin = 0.05f;

// Removes every occurrence and keeps the order of the rest, in time linear in the list's length.
template <class T>
void EraseValue(std::vector<T*>& list, T* value) {
  list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

// Removes entry `index` by moving the last one into its place; returns the moved binding (or null).
template <class Entry>
Entry SwapRemove(std::vector<Entry>& entries, size_t index) {
  // Removing index 1 from [A, B, C] leaves [A, C] and returns C, whose stored index the caller
  // must then set to 1. Removing the last entry moves nothing and returns null.
  const bool last = index + 1 == entries.size();
  if (!last) entries[index] = entries.back();
  entries.pop_back();
  return last ? Entry{} : entries[index];
}

}  // namespace

// The current layer and matrix counters count as already seen: colliders read both when they are
// added, so only later changes need a pass.
SceneMirror::SceneMirror(BulletWorld& bullet, const PhysicsLayers& layers, const btVector3& gravity)
    : bullet_(bullet),
      layers_(layers),
      gravity_(gravity),
      seenLayers_(GameObject::layerChangeCount()),
      seenMatrix_(layers.revision()) {}

// Colliders go first, so the bodies' member lists are already empty when RemoveBody walks them.
SceneMirror::~SceneMirror() {
  // Components normally leave before the world ends; release whatever is left.
  while (!colliders_.empty()) RemoveCollider(*colliders_.back());
  while (!bodies_.empty()) RemoveBody(*bodies_.back());
}

// ---- life cycle ------------------------------------------------------------------------------

void SceneMirror::ColliderEnabled(Collider& collider) {
  // The binding outlives a disable and is reused on the next enable; only its place in the world
  // comes and goes.
  if (!collider.binding_) collider.binding_ = std::make_unique<ColliderBinding>(collider);
  Queue(*collider.binding_);
}

// Not deferred. An entry still waiting in the queue does no harm, because ProcessColliders skips
// colliders that are not live.
void SceneMirror::ColliderDisabled(Collider& collider) {
  if (collider.binding_ && collider.binding_->inWorld()) RemoveCollider(*collider.binding_);
}

void SceneMirror::ColliderChanged(Collider& collider, bool geometry) {
  // Changes made while disabled need no record, since AddCollider reads everything afresh.
  if (!collider.binding_ || !collider.isLive()) return;
  if (geometry) collider.binding_->geometryChanged = true;
  Queue(*collider.binding_);
}

void SceneMirror::BodyEnabled(Rigidbody& rigidbody) {
  if (!rigidbody.binding_) rigidbody.binding_ = std::make_unique<BodyBinding>(rigidbody);
  Queue(*rigidbody.binding_);
}

void SceneMirror::BodyDisabled(Rigidbody& rigidbody) {
  if (rigidbody.binding_ && rigidbody.binding_->inWorld) RemoveBody(*rigidbody.binding_);
}

void SceneMirror::BodyChanged(Rigidbody& rigidbody) {
  if (!rigidbody.binding_ || !rigidbody.isLive()) return;
  rigidbody.binding_->settingsChanged = true;
  Queue(*rigidbody.binding_);
}

void SceneMirror::Queue(ColliderBinding& binding) {
  // The flag keeps a collider to one queue entry however often it changes between two syncs.
  if (binding.queued) return;
  binding.queued = true;
  colliderQueue_.emplace_back(&binding.collider);
}

void SceneMirror::Queue(BodyBinding& binding) {
  if (binding.queued) return;
  binding.queued = true;
  bodyQueue_.emplace_back(&binding.rigidbody);
}

void SceneMirror::QueueRebuild(BodyBinding& binding) {
  // compoundChanged doubles as the "already queued" flag, so a body with many changed children is
  // queued for a single rebuild.
  if (binding.compoundChanged) return;
  binding.compoundChanged = true;
  rebuildQueue_.emplace_back(&binding.rigidbody);
}

// ---- synchronisation -------------------------------------------------------------------------

void SceneMirror::Sync() {
  // The order matters. Bodies come first because FindOwner accepts only bodies already in the
  // world. Compounds come last because each step before them may queue a rebuild, and this way one
  // rebuild covers them all.
  if (!bodyQueue_.empty()) ProcessBodies();
  if (!colliderQueue_.empty()) ProcessColliders();
  if (layers_.revision() != seenMatrix_) ApplyCollisionMatrix();
  if (GameObject::layerChangeCount() != seenLayers_) PollLayers();
  if (!moved_.empty()) ProcessMoved();
  if (!rebuildQueue_.empty()) RebuildCompounds();
}

void SceneMirror::ProcessBodies() {
  // Swapping leaves the member queue empty, so anything queued during the loop cannot disturb the
  // iteration, and both vectors keep their memory. RebuildCompounds shares this scratch list,
  // which works because the two never nest and each clears it.
  bodyScratch_.swap(bodyQueue_);
  for (Ref<Rigidbody>& ref : bodyScratch_) {
    Rigidbody* rb = ref.get();
    if (!rb || !rb->binding_) continue;
    BodyBinding& body = *rb->binding_;
    // Cleared before the live check; otherwise a body disabled while queued could never be queued
    // again.
    body.queued = false;
    if (!rb->isLive()) continue;
    if (!body.inWorld) {
      AddBody(body);
      continue;
    }
    // A queued body may have been given a new parent, so whether it sits below another body is
    // worked out again.
    UpdateNested(body);
    if (body.settingsChanged) {
      body.settingsChanged = false;
      if (body.ApplySettings(gravity_)) ReAddBody(body);
    }
  }
  bodyScratch_.clear();
}

void SceneMirror::ProcessColliders() {
  colliderScratch_.swap(colliderQueue_);
  for (Ref<Collider>& ref : colliderScratch_) {
    Collider* collider = ref.get();
    if (!collider || !collider->binding_) continue;
    ColliderBinding& binding = *collider->binding_;
    binding.queued = false;
    if (!collider->isLive()) continue;
    BodyBinding* owner = FindOwner(*collider);
    const bool trigger = collider->isTrigger();
    // A trigger is standalone even below a body: it keeps the body as its owner but stays out of
    // the compound.
    const ColliderMode wanted = !trigger && owner ? ColliderMode::Child : ColliderMode::Standalone;
    // A new mode, owner or trigger flag cannot be patched in place. A solid collider reparented
    // from one body to another leaves the first compound here and joins the second through
    // AddCollider below.
    if (binding.inWorld() &&
        (binding.mode != wanted || binding.body != owner || binding.trigger != trigger)) {
      RemoveCollider(binding);
    }
    if (!binding.inWorld()) {
      AddCollider(binding, owner);
    } else if (binding.geometryChanged) {
      Reshape(binding);
    }
    binding.geometryChanged = false;
  }
  colliderScratch_.clear();
}

void SceneMirror::RebuildCompounds() {
  bodyScratch_.swap(rebuildQueue_);
  for (Ref<Rigidbody>& ref : bodyScratch_) {
    Rigidbody* rb = ref.get();
    if (!rb || !rb->binding_) continue;
    BodyBinding& body = *rb->binding_;
    // A body removed and added again since the last sync can be listed twice; RemoveBody lowers
    // the flag, and an entry whose flag is down is skipped.
    if (!body.compoundChanged) continue;
    if (!body.inWorld) {
      body.compoundChanged = false;
      continue;
    }
    // The result decides how much to redo: either the body leaves and re-enters the world with its
    // current group and mask, or only its bounds are refreshed.
    if (body.RebuildCompound()) {
      ReAddBody(body);
    } else {
      bullet_.UpdateBounds(*body.body);
    }
  }
  bodyScratch_.clear();
}

void SceneMirror::ApplyCollisionMatrix() {
  seenMatrix_ = layers_.revision();
  for (size_t i = 0; i < colliders_.size(); ++i) {
    ColliderBinding& binding = *colliders_[i];
    binding.RefreshCollisionMask(layers_);
    if (binding.mode == ColliderMode::Child) {
      // A child has no broadphase proxy of its own, so its new mask reaches Bullet through the
      // owner's compound.
      QueueRebuild(*binding.body);
    } else if (binding.body) {
      RefreshStandalone(binding);
    } else {
      // Pairs with static colliders come from the other side, which is re-added above.
      binding.object->getBroadphaseHandle()->m_collisionFilterMask =
          static_cast<int>(binding.ProxyMask());
    }
  }
}

void SceneMirror::PollLayers() {
  seenLayers_ = GameObject::layerChangeCount();
  for (size_t i = 0; i < colliders_.size(); ++i) {
    ColliderBinding& binding = *colliders_[i];
    // The change counter is global and does not tell which object changed, so every collider is
    // asked and those with the same layer are left alone.
    if (!binding.ReadLayer(layers_)) continue;
    if (binding.mode == ColliderMode::Child) {
      QueueRebuild(*binding.body);
    } else {
      RefreshStandalone(binding);
    }
  }
}

void SceneMirror::ProcessMoved() {
  movedScratch_.swap(moved_);
  for (TransformWatch* watch : movedScratch_) {
    watch->queued = false;
    if (!watch->transform) continue;  // retired: nothing uses it any more
    if (BodyBinding* body = watch->body) {
      // Code moved this body, so the transform wins over the simulation: its version is recorded
      // as seen and the Bullet body jumps to the new pose.
      Record(*body);
      body->Teleport();
      bullet_.UpdateBounds(*body->body);
    }
    for (ColliderBinding* collider : watch->colliders) ColliderMoved(*collider);
  }
  // The raw pointers go first; only then may the retired watches they point to be freed.
  movedScratch_.clear();
  retired_.clear();
}

TransformWatch& SceneMirror::Watch(Transform& transform) {
  // A transform has one observer, so a body and all colliders on the same object share a single
  // watch.
  if (auto* watch = dynamic_cast<TransformWatch*>(transform.observer())) return *watch;
  if (transform.observer()) {
    Debug::LogError(transform.gameObject().name() +
                    ": another observer replaces the one on its transform; physics takes it over");
  }
  auto& watch =
      watches_.emplace_back(std::make_unique<TransformWatch>(transform, moved_, writingBack_));
  // The slot lets Unwatch remove the watch without searching; it must be kept right whenever
  // watches_ is reordered.
  watch->slot = watches_.size() - 1;
  transform.SetObserver(watch.get());
  return *watch;
}

void SceneMirror::Unwatch(TransformWatch& watch) {
  // Callers drop their own link before calling, and the watch stays as long as anything else on
  // the transform uses it.
  if (!watch.unused()) return;
  watch.transform->SetObserver(nullptr);
  watch.transform = nullptr;
  // Taken out first, so that filling the slot does not destroy it. Unless it is retired below, the
  // watch dies on return and callers must drop their pointer.
  std::unique_ptr<TransformWatch> owned = std::move(watches_[watch.slot]);
  // With four watches, removing slot 1 moves the one from slot 3 there and renumbers it.
  if (watch.slot + 1 != watches_.size()) {
    watches_[watch.slot] = std::move(watches_.back());
    watches_[watch.slot]->slot = watch.slot;
  }
  watches_.pop_back();
  // Still in the moved list: freed once that has been processed.
  if (owned->queued) retired_.push_back(std::move(owned));
}

// ---- bodies ----------------------------------------------------------------------------------

void SceneMirror::AddBody(BodyBinding& body) {
  Rigidbody& rb = body.rigidbody;
  body.settingsChanged = false;
  body.ApplySettings(gravity_);
  body.centerOfMass = Vector3::zero;
  body.Teleport();
  // Velocity and force set before the body entered the world are held on the component; they are
  // handed to Bullet here and then zeroed, so they cannot be applied twice.
  body.body->setLinearVelocity(ToBullet(rb.ConstrainLinear(rb.velocity_)));
  body.body->setAngularVelocity(ToBullet(rb.ConstrainAngular(rb.angularVelocity_)));
  body.body->applyCentralForce(ToBullet(rb.pendingForce_));
  rb.velocity_ = rb.angularVelocity_ = rb.pendingForce_ = Vector3::zero;
  // With group and mask 0 the body meets nothing yet. The rebuild queued below runs at the end of
  // the same Sync, after its colliders have joined.
  body.group = body.mask = 0;
  bullet_.AddBody(*body.body, 0, 0);
  body.inWorld = true;
  body.entry = bodies_.size();
  body.seenVersion = rb.transform().version();
  body.watch = &Watch(rb.transform());
  body.watch->body = &body;
  bodies_.push_back(&body);
  UpdateNested(body);
  QueueRebuild(body);
  // The colliders below now belong to this body (the nearest one above them).
  for (Collider* collider : rb.GetComponentsInChildren<Collider>()) {
    // This also queues colliders that belong to a nested body further down; ProcessColliders finds
    // their owner unchanged and leaves them in place.
    if (collider->isLive() && collider->binding_) Queue(*collider->binding_);
  }
}

void SceneMirror::RemoveBody(BodyBinding& body) {
  // Must come first, while the compound still has the bounds that neighbours may be resting on.
  WakeAround(body);
  for (auto* list : {&body.children, &body.carried}) {
    // Copied because RemoveCollider erases each member from the very list being walked.
    const std::vector<ColliderBinding*> members = *list;
    for (ColliderBinding* member : members) {
      RemoveCollider(*member);
      if (member->collider.isLive()) Queue(*member);  // it stays, as a static collider or elsewhere
    }
  }
  bullet_.RemoveBody(*body.body);
  body.inWorld = false;
  // Removing the children has just queued a rebuild; lowering the flag turns that entry into a
  // stale one.
  body.compoundChanged = false;
  body.settingsChanged = false;
  if (BodyBinding* moved = SwapRemove(bodies_, body.entry)) moved->entry = body.entry;
  body.watch->body = nullptr;
  Unwatch(*body.watch);
  body.watch = nullptr;
  if (body.nested) {
    body.nested = false;
    --nestedBodies_;
  }
  // Motion, forces and move targets are dropped on both sides, so a body enabled again later
  // starts at rest.
  body.body->setLinearVelocity(btVector3(0, 0, 0));
  body.body->setAngularVelocity(btVector3(0, 0, 0));
  body.body->clearForces();
  Rigidbody& rb = body.rigidbody;
  rb.velocity_ = rb.angularVelocity_ = rb.pendingForce_ = Vector3::zero;
  rb.hasMoveTarget_ = rb.hasRotateTarget_ = false;
}

void SceneMirror::ReAddBody(BodyBinding& body) {
  // Bullet takes group and mask when a body is added and builds pairs from them, so changing them
  // means leaving and re-entering.
  bullet_.RemoveBody(*body.body);
  bullet_.AddBody(*body.body, body.group, body.mask);
  body.body->activate(true);
}

void SceneMirror::UpdateNested(BodyBinding& body) {
  bool nested = false;
  // The search starts at the parent and stops at the first live rigidbody. The counter moves only
  // when the answer changes, which keeps it equal to the number of nested bodies and lets
  // FinishStep skip its correction when it is 0.
  for (Transform* t = body.rigidbody.transform().parent(); t && !nested; t = t->parent()) {
    Rigidbody* above = t->gameObject().GetComponent<Rigidbody>();
    nested = above && above->isLive();
  }
  if (nested == body.nested) return;
  body.nested = nested;
  nestedBodies_ += nested ? 1 : -1;
}

bool SceneMirror::MovedByCode(const BodyBinding& body) const {
  // The watch exists only while the body is in the world, hence the first check. A queued watch
  // means a move that Sync has not yet applied.
  return body.inWorld && body.watch->queued;
}

// ---- colliders -------------------------------------------------------------------------------

BodyBinding* SceneMirror::FindOwner(const Collider& collider) const {
  // The walk begins at the collider's own object, so a rigidbody there wins over one higher up.
  // Disabled bodies, or ones not yet in the world, are passed over and the search goes on upwards.
  for (const Transform* t = &collider.transform(); t; t = t->parent()) {
    for (const auto& component : t->gameObject().components()) {
      auto* rb = dynamic_cast<Rigidbody*>(component.get());
      if (rb && rb->isLive() && rb->binding_ && rb->binding_->inWorld) return rb->binding_.get();
    }
  }
  return nullptr;
}

void SceneMirror::AddCollider(ColliderBinding& binding, BodyBinding* owner) {
  Collider& collider = binding.collider;
  binding.trigger = collider.isTrigger();
  binding.ReadLayer(layers_);
  binding.RefreshCollisionMask(layers_);
  binding.BuildShape();
  binding.geometryChanged = false;
  binding.body = owner;
  // A child gets no Bullet object: its shape enters the owner's compound at the next rebuild.
  if (!binding.trigger && owner) {
    binding.mode = ColliderMode::Child;
    owner->children.push_back(&binding);
    QueueRebuild(*owner);
  } else {
    binding.mode = ColliderMode::Standalone;
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(binding.shape.get());
    btTransform pose = btTransform::getIdentity();
    binding.parked = !binding.ReadPose(pose);
    if (binding.parked) ReportParked(binding);
    object->setWorldTransform(pose);
    object->setInterpolationWorldTransform(pose);
    // An object carried by a body moves from step to step, so it is kinematic; one without a body
    // is static.
    int flags =
        owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (binding.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    // Triggers stay awake so that bodies asleep inside them keep being seen; static colliders
    // sleep, so a body asleep on them costs nothing.
    object->forceActivationState(binding.trigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    object->setFriction(kSurfaceFriction);
    object->setRestitution(kSurfaceRestitution);
    Tag(*object, binding);
    binding.object = std::move(object);
    bullet_.AddStandalone(*binding.object, binding.ProxyGroup(), binding.ProxyMask());
    if (owner) owner->carried.push_back(&binding);
    // Bodies asleep where new geometry appears have to wake to react to it; the object's pose and
    // shape are already set by now.
    if (binding.supportsBodies()) WakeAround(binding);
  }
  binding.entry = colliders_.size();
  colliders_.push_back(&binding);
  binding.watch = &Watch(collider.transform());
  binding.watch->colliders.push_back(&binding);
}

void SceneMirror::RemoveCollider(ColliderBinding& binding) {
  if (binding.mode == ColliderMode::Standalone) {
    // Woken before removal, since the bounds are read from the object that is about to go.
    if (binding.supportsBodies()) WakeAround(binding);
    bullet_.RemoveStandalone(*binding.object);
    // The object points at the shape, so it has to be destroyed before the shape is released
    // below.
    binding.object.reset();
    if (binding.body) EraseValue(binding.body->carried, &binding);
  } else if (binding.mode == ColliderMode::Child) {
    BodyBinding& owner = *binding.body;
    // The owner's compound still refers to this shape, so it lets go of it here, before the shape
    // is freed.
    owner.ReleaseShape(*binding.shape);
    EraseValue(owner.children, &binding);
    QueueRebuild(owner);
    owner.body->activate(true);
  } else {
    return;
  }
  binding.shape.reset();
  binding.mode = ColliderMode::Outside;
  binding.body = nullptr;
  ++binding.registration;
  if (ColliderBinding* moved = SwapRemove(colliders_, binding.entry)) moved->entry = binding.entry;
  // Unlinked first, so that Unwatch can see whether the watch still has users.
  EraseValue(binding.watch->colliders, &binding);
  Unwatch(*binding.watch);
  binding.watch = nullptr;
}

void SceneMirror::Reshape(ColliderBinding& binding) {
  if (binding.mode == ColliderMode::Child) {
    // Resized in place, the body keeps its pairs; the rebuild only renews mass and bounds.
    if (!binding.ResizeShape()) {
      // BuildShape replaces the shape, so the compound has to release the old one beforehand.
      binding.body->ReleaseShape(*binding.shape);
      binding.BuildShape();
    }
    QueueRebuild(*binding.body);
    return;
  }
  // Wakes bodies around the old bounds, and again at the end around the new ones: shrinking can
  // leave a body without support, growing can push into one. This call must precede BuildShape,
  // because it still reads the old shape.
  if (binding.supportsBodies()) WakeAround(binding);
  binding.BuildShape();
  binding.object->setCollisionShape(binding.shape.get());
  // Bullet chooses a pair's collision algorithm by shape type and keeps it, so pairs made with the
  // old shape cannot stay.
  bullet_.ForgetPairs(*binding.object);
  Place(binding);
  if (binding.supportsBodies()) WakeAround(binding);
}

void SceneMirror::ColliderMoved(ColliderBinding& binding) {
  const Transform& t = binding.collider.transform();
  // Scale is built into the shape, so a new scale needs a new shape, while a mere move only needs
  // a new pose.
  if (t.lossyScale() != binding.builtScale) {
    Reshape(binding);
    return;
  }
  if (binding.mode == ColliderMode::Standalone) {
    // Both places matter: bodies resting at the old one lose their support, and those at the new
    // one may be hit.
    if (binding.supportsBodies()) WakeAround(binding);
    Place(binding);
    if (binding.supportsBodies()) WakeAround(binding);
    return;
  }
  // A child moved relative to its body (its own transform or one between them changed).
  const Transform& bodyTransform = binding.body->rigidbody.transform();
  // The pose is compared in the body's space. With an unrotated body at x = 10 and the collider's
  // centre at x = 12 the offset is 2; if both move on by 5 it is still 2, and no rebuild is
  // queued.
  const Quaternion toBody = Quaternion::Inverse(bodyTransform.rotation());
  const Vector3 position = toBody * (binding.collider.worldCenter() - bodyTransform.position());
  const Quaternion rotation = toBody * t.rotation();
  if (position != binding.localPosition || rotation != binding.localRotation) {
    QueueRebuild(*binding.body);
  }
}

void SceneMirror::RefreshStandalone(ColliderBinding& binding) {
  if (binding.supportsBodies()) WakeAround(binding);
  // Group and mask are fixed on the proxy when the object is added, so new values need a removal
  // and a fresh add.
  bullet_.RemoveStandalone(*binding.object);
  bullet_.AddStandalone(*binding.object, binding.ProxyGroup(), binding.ProxyMask());
}

void SceneMirror::Place(ColliderBinding& binding) {
  btTransform pose;
  const bool finite = binding.ReadPose(pose);
  // While the pose is not finite, the object keeps the last one it had.
  if (finite) bullet_.MoveStandalone(*binding.object, pose);
  // Nothing more to do while the parked state stays the same; the object is re-added only when its
  // pose turns non-finite or becomes finite again.
  if (finite == !binding.parked) return;
  // Parked while its pose is not finite: in the tree such bounds would spoil every query.
  binding.parked = !finite;
  if (binding.parked) ReportParked(binding);
  RefreshStandalone(binding);
}

void SceneMirror::ReportParked(const ColliderBinding& binding) {
  Debug::LogError("collider on " + binding.collider.gameObject().name() +
                  " has a non-finite pose; it takes no part in physics until its pose is finite");
}

// The bounds grow by the margin on each side: a box from 0 to 1 along an axis wakes bodies between
// -0.05 and 1.05. Standalone colliders only, as children have no object.
void SceneMirror::WakeAround(ColliderBinding& binding) {
  btVector3 min, max;
  binding.object->getCollisionShape()->getAabb(binding.object->getWorldTransform(), min, max);
  const btVector3 margin(kWakeMargin, kWakeMargin, kWakeMargin);
  bullet_.WakeBodiesIn(min - margin, max + margin);
}

void SceneMirror::WakeAround(BodyBinding& body) {
  btVector3 min, max;
  body.body->getCollisionShape()->getAabb(body.body->getWorldTransform(), min, max);
  const btVector3 margin(kWakeMargin, kWakeMargin, kWakeMargin);
  bullet_.WakeBodiesIn(min - margin, max + margin);
}

// FinishStep compares this version with the transform's current one to notice that something else
// has moved it.
void SceneMirror::Record(BodyBinding& body) {
  body.seenVersion = body.rigidbody.transform().version();
}

// ---- stepping --------------------------------------------------------------------------------

void SceneMirror::SetGravity(const btVector3& gravity) {
  // Kept for bodies that join later, which receive it through ApplySettings.
  gravity_ = gravity;
  bullet_.dynamics().setGravity(gravity);
  // Bullet updates awake bodies only; sleeping ones must not wake up to the old gravity.
  for (BodyBinding* body : bodies_) {
    if (body->rigidbody.useGravity()) body->body->setGravity(gravity);
  }
}

void SceneMirror::PrepareStep(float dt) {
  for (BodyBinding* body : bodies_) body->BeginStep(dt);
}

void SceneMirror::FinishStep() {
  // The poses written here are the world's own: the watches do not report them.
  writingBack_ = true;
  for (BodyBinding* body : bodies_) {
    // Only bodies whose EndStep reports true are recorded.
    if (body->EndStep()) RecordAttached(*body);
  }
  if (nestedBodies_ > 0) {
    // A body written after one below it moved that one along: put those back where the world has
    // them (awake or asleep, they move on their own).
    bool again = true;
    // Suppose A carries B, B carries C, and they were written in the order C, B, A. Pass 1
    // restores C, then B, which drags C along; pass 2 restores C; pass 3 finds nothing and ends
    // the loop. The limit of 8 bounds the work for deeper chains.
    for (int pass = 0; pass < 8 && again; ++pass) {
      again = false;
      for (BodyBinding* body : bodies_) {
        Transform& t = body->rigidbody.transform();
        if (t.version() == body->seenVersion) continue;
        t.SetPositionAndRotation(body->OriginPosition(), body->Rotation());
        RecordAttached(*body);
        again = true;
      }
    }
  }
  // Lowered only after the corrections too: a move reported during them would make the next Sync
  // teleport bodies to poses they already have. An early return above would leave the watches
  // mute.
  writingBack_ = false;
}

void SceneMirror::RecordAttached(BodyBinding& body) {
  Record(body);
  // With the watches muted, no one else would move the carried triggers. Child shapes need
  // nothing, as they follow the body inside its compound.
  for (ColliderBinding* trigger : body.carried) Place(*trigger);
}
