/*
 * Owns the cores of one engine, lends them out from a tween pool and a sequence pool, and advances
 * them every frame. Acquire gives a core a new serial and enters it in `roots_`; OnAfterUpdate
 * then advances the cores without a parent, and DropFinished removes those that were killed or
 * joined a sequence. Killed cores wait for that last step before reuse, so callbacks may kill
 * tweens in the middle of a pass. A sequence's children are recycled together with it.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/tween/internal/SequenceCore.h"
#include "engine/tween/internal/TweenerCore.h"

namespace {
// Ids start at 1 because 0 marks a handle that has no manager.
uint64_t nextManagerId = 1;
// Shared by all managers, so no two uses of a core anywhere get the same serial.
uint64_t nextSerial = 1;
// Ids of the managers alive now (one per running engine, so this stays tiny).
std::vector<uint64_t>& LiveManagers() {
  static std::vector<uint64_t> ids;
  return ids;
}

// Every core nested in `core`, depth first. Indexed, because a callback run by `fn` may still add
// items to a sequence that has not started.
template <class Fn>
void ForEachNested(TweenCore& core, Fn&& fn) {
  if (!core.isSequence) return;
  const auto& items = static_cast<SequenceCore&>(core).items();
  for (size_t i = 0; i < items.size(); ++i) {
    // Copied out first, because `fn` may add items and make the vector move its storage.
    TweenCore* child = items[i].child;
    if (!child) continue;
    fn(*child);
    ForEachNested(*child, fn);
  }
}
}  // namespace

TweenManager::TweenManager(Engine& engine) : engine_(engine), id_(nextManagerId++) {
  LiveManagers().push_back(id_);
  // Until SetCapacity the pools fill as they are used, up to the default capacity without a note.
  tweeners_.capacity = kDefaultTweenCapacity;
  sequences_.capacity = kDefaultSequenceCapacity;
}

TweenManager::~TweenManager() {
  auto& ids = LiveManagers();
  // This runs before the pools are destroyed, so handles captured in callbacks already find the
  // manager gone while the cores are being freed.
  ids.erase(std::remove(ids.begin(), ids.end(), id_), ids.end());
}

bool TweenManager::Exists(uint64_t id) {
  const auto& ids = LiveManagers();
  return id != 0 && std::find(ids.begin(), ids.end(), id) != ids.end();
}

void TweenManager::SetCapacity(int tweens, int sequences) {
  Fill(tweeners_, static_cast<size_t>(std::max(0, tweens)));
  Fill(sequences_, static_cast<size_t>(std::max(0, sequences)));
  // Reserving both lists up front spares frames an allocation while the pools stay within
  // capacity.
  roots_.reserve(tweeners_.capacity + sequences_.capacity);
  recycling_.reserve(tweeners_.capacity + sequences_.capacity);
}

template <class Core>
void TweenManager::Fill(Pool<Core>& pool, size_t capacity) {
  pool.capacity = capacity;
  // Lets the growth note appear once more for the new capacity.
  pool.grewPastCapacity = false;
  pool.store.reserve(capacity);
  pool.free.reserve(capacity);
  // Counts cores in use too: with 50 in the store and a capacity of 200, 150 are added. A lower
  // capacity frees nothing.
  while (pool.store.size() < capacity) {
    pool.store.push_back(std::make_unique<Core>());
    pool.free.push_back(pool.store.back().get());
  }
}

template <class Core>
Core& TweenManager::Acquire(Pool<Core>& pool, const char* what) {
  Core* core = nullptr;
  if (!pool.free.empty()) {
    core = pool.free.back();
    pool.free.pop_back();
  } else {
    // With a capacity of 200 the 201st core triggers the note, once; the pool still grows and the
    // request succeeds.
    if (pool.store.size() >= pool.capacity && !pool.grewPastCapacity) {
      pool.grewPastCapacity = true;
      engine_.log().Debug("tween pool grew past its capacity of " + std::to_string(pool.capacity) +
                          " " + what + " (TweenManager::SetCapacity)");
    }
    pool.store.push_back(std::make_unique<Core>());
    core = pool.store.back().get();
  }
  // Makes handles from the core's previous use stale.
  core->serial = nextSerial++;
  core->manager = this;
  Register(*core);
  return *core;
}

TweenerCore& TweenManager::NewTweener() { return Acquire(tweeners_, "tweens"); }
SequenceCore& TweenManager::NewSequence() { return Acquire(sequences_, "sequences"); }

void TweenManager::Register(TweenCore& core) { roots_.push_back(&core); }

void TweenManager::OnAfterUpdate() {
  const FrameClock& clock = engine_.clock();
  // Tweens made during the pass (in callbacks) wait for the next frame.
  const size_t count = roots_.size();
  // Callbacks may append to `roots_` and move its storage, so the loop goes by index and not by
  // iterator.
  for (size_t i = 0; i < count; ++i) {
    TweenCore* core = roots_[i];
    if (!core->parent) core->Advance(clock.deltaTime, clock.unscaledDeltaTime);
  }
  DropFinished();
}

void TweenManager::DropFinished() {
  // Cores taken into a sequence leave the list (their sequence owns them); killed ones go back to
  // the pool once the list no longer names them.
  size_t kept = 0;
  // Compacts in place and keeps the order: A, B (killed), C becomes A, C. A killed child is not
  // recycled here but with its sequence, since the parent test comes first.
  for (TweenCore* core : roots_) {
    if (core->parent) continue;
    if (core->killed) {
      recycling_.push_back(core);
      continue;
    }
    roots_[kept++] = core;
  }
  roots_.resize(kept);
  for (TweenCore* core : recycling_) Recycle(*core);
  recycling_.clear();
}

void TweenManager::Recycle(TweenCore& core) {
  if (core.isSequence) {
    // Children go back first, while the item list still names them.
    for (const SequenceItem& item : static_cast<SequenceCore&>(core).items()) {
      if (item.child) Recycle(*item.child);
    }
  }
  core.Clear();
  // Read again after Clear, which must therefore leave `isSequence` as it is, or the core would
  // land in the wrong pool.
  if (core.isSequence) {
    sequences_.free.push_back(static_cast<SequenceCore*>(&core));
  } else {
    tweeners_.free.push_back(static_cast<TweenerCore*>(&core));
  }
}

int TweenManager::TotalPlaying() const {
  int playing = 0;
  for (const TweenCore* core : roots_) {
    // A sequence counts as one however many tweens it holds.
    if (!core->parent && !core->killed && core->playing && !core->completed) ++playing;
  }
  return playing;
}

int TweenManager::Kill(const Object& target, bool complete) {
  int killed = 0;
  // The count is taken first, so tweens created by callbacks during the kill survive.
  const size_t count = roots_.size();
  for (size_t i = 0; i < count; ++i) {
    TweenCore* core = roots_[i];
    if (core->parent || core->killed) continue;
    // Nested tweens are matched by their own targets, so one can be killed while its sequence
    // lives on.
    ForEachNested(*core, [&](TweenCore& child) {
      if (!child.killed && child.TargetIs(target)) {
        child.Kill(complete);
        ++killed;
      }
    });
    // A child's callback may have killed the sequence already, hence the second test.
    if (!core->killed && core->TargetIs(target)) {
      core->Kill(complete);
      ++killed;
    }
  }
  return killed;
}

int TweenManager::KillAll(bool complete) {
  int killed = 0;
  const size_t count = roots_.size();
  for (size_t i = 0; i < count; ++i) {
    TweenCore* core = roots_[i];
    if (core->parent || core->killed) continue;
    // Only roots are killed and counted here: a sequence of five tweens adds 1 to the result.
    core->Kill(complete);
    ++killed;
  }
  return killed;
}

bool TweenManager::IsTweening(const Object& target) const {
  for (TweenCore* core : roots_) {
    if (core->parent || core->killed) continue;
    // Paused tweens still count, but a completed one kept alive by SetAutoKill(false) does not.
    bool found = !core->completed && core->TargetIs(target);
    ForEachNested(*core, [&](TweenCore& child) {
      found = found || (!child.killed && !child.completed && child.TargetIs(target));
    });
    if (found) return true;
  }
  return false;
}
