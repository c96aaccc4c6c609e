#pragma once
// TweenManager: the engine system that owns the tweens and sequences of one engine run and
// advances them after OnUpdate and the update routines (Engine::Step, phase 5), with the frame's
// scaled time, or its unscaled time for tweens set to ignore the time scale. Tweens update in the
// order they were made, so of two tweens on the same value the newer one wins.
//
// Tweens and sequences come from pools that SetCapacity fills up front (without it they fill as
// used, up to the default capacity). A run that needs more grows the pools (noted once in the
// debug log); killed tweens go back to their pool at the end of the tween pass, so a steady game
// allocates none.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"

class Engine;
class Object;
class TweenCore;
class TweenerCore;
class SequenceCore;

class TweenManager : public EngineSystem {
 public:
  static constexpr int kDefaultTweenCapacity = 200;
  static constexpr int kDefaultSequenceCapacity = 50;

  explicit TweenManager(Engine& engine);
  ~TweenManager() override;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Fills the pools up to these counts (negative counts as 0); growth past them stays allowed.
  void SetCapacity(int tweens, int sequences);
  int tweenCapacity() const { return static_cast<int>(tweeners_.capacity); }
  int sequenceCapacity() const { return static_cast<int>(sequences_.capacity); }
  // Cores made so far, in use or pooled.
  size_t tweensAllocated() const { return tweeners_.store.size(); }
  size_t sequencesAllocated() const { return sequences_.store.size(); }

  // A fresh core from the pool, registered to be advanced from the next tween pass on.
  TweenerCore& NewTweener();
  SequenceCore& NewSequence();

  int TotalPlaying() const;
  int Kill(const Object& target, bool complete);
  int KillAll(bool complete);
  bool IsTweening(const Object& target) const;

  void OnAfterUpdate() override;

  Engine& engine() const { return engine_; }
  uint64_t id() const { return id_; }
  // Whether the manager with this id still exists; handles check it before touching a core.
  static bool Exists(uint64_t id);

 private:
  template <class Core>
  struct Pool {
    std::vector<std::unique_ptr<Core>> store;
    std::vector<Core*> free;
    size_t capacity = 0;
    bool grewPastCapacity = false;
  };
  template <class Core>
  Core& Acquire(Pool<Core>& pool, const char* what);
  template <class Core>
  void Fill(Pool<Core>& pool, size_t capacity);
  void Register(TweenCore& core);
  void Recycle(TweenCore& core);
  void DropFinished();

  Engine& engine_;
  uint64_t id_;
  Pool<TweenerCore> tweeners_;
  Pool<SequenceCore> sequences_;
  std::vector<TweenCore*> roots_;  // cores advanced by the manager, in creation order
  std::vector<TweenCore*> recycling_;
};
