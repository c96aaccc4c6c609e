#pragma once
// ContactTracker: after each step, compares the pairs of colliders that touch (collisions) or
// overlap (triggers) with those of the step before, and has the enters and exits delivered.
// A pair whose collider left the world since (disabled, deactivated, destroyed, moved to another
// body) is dropped without an exit; touching again later is a new enter.

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/physics/detail/ContactEvent.h"
#include "engine/physics/detail/ContactMessenger.h"

class btDispatcher;
class btManifoldPoint;
struct ColliderBinding;

class ContactTracker {
 public:
  void Update(btDispatcher& dispatcher);

 private:
  struct Key {
    uint64_t low;
    uint64_t high;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& key) const {
      return std::hash<uint64_t>()(key.low * 0x9E3779B97F4A7C15ull ^ key.high);
    }
  };
  struct PairState {
    Ref<Collider> a;
    Ref<Collider> b;
    uint32_t registrationA = 0;
    uint32_t registrationB = 0;
    bool trigger = false;
    uint64_t seenStep = 0;
    int enterEvent = -1;  // index in enters_ when the pair began this step
  };

  PairState& Touch(ColliderBinding& body0, ColliderBinding& body1, const btManifoldPoint& point);
  void CollectExits();

  std::unordered_map<Key, PairState, KeyHash> pairs_;
  uint64_t step_ = 0;
  std::vector<ContactEvent> enters_;
  std::vector<ContactEvent> exits_;
  ContactMessenger messenger_;
};
