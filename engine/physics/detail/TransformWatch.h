#pragma once
// TransformWatch: the physics world's observer of one transform that colliders or a rigidbody
// sit on. When the transform (or an ancestor) moves, it queues itself once, so that the world
// brings only moved things up to date and idle static colliders cost nothing.

#include <vector>

#include "engine/core/Transform.h"

struct BodyBinding;
struct ColliderBinding;

struct TransformWatch final : TransformObserver {
  TransformWatch(Transform& watched, std::vector<TransformWatch*>& movedList, const bool& muted)
      : transform(&watched), moved(movedList), muteFlag(muted) {}

  void OnTransformMoved(Transform&) override {
    if (queued || muteFlag) return;
    queued = true;
    moved.push_back(this);
  }

  bool unused() const { return colliders.empty() && !body; }

  Transform* transform;  // null once retired (nothing uses it any more)
  std::vector<ColliderBinding*> colliders;
  BodyBinding* body = nullptr;
  bool queued = false;
  size_t slot = 0;  // index in the mirror's watch list

 private:
  std::vector<TransformWatch*>& moved;
  const bool& muteFlag;  // set while the world writes poses back itself
};
