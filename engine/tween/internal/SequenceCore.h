#pragma once
// SequenceCore: a timeline of tweens (nested sequences too) and callbacks. Its own play position,
// eased over the whole, drives every child to the matching time of its slot; children are
// updated in slot order when moving forward and in reverse order when moving back, so the latest
// (or, on rewinding, the earliest) slot wins on a shared value.
//
// Callbacks fire when the play position passes their time: once per pass, forward and, with yoyo
// loops, backward. A restart loop first plays the pass to its end, then rewinds every child
// (without callbacks) and plays again from the start.

#include <vector>

#include "engine/tween/internal/TweenCore.h"

struct SequenceItem {
  double start = 0;
  TweenCore* child = nullptr;      // null for a callback
  std::function<void()> callback;  // when child is null
};

class SequenceCore final : public TweenCore {
 public:
  SequenceCore();

  const std::vector<SequenceItem>& items() const { return items_; }
  // The child's slot spans its delay and all its loops; endless children are cut to one loop.
  void Add(TweenCore& child, double start);
  void AddCallback(double time, std::function<void()> callback);
  void AddInterval(double seconds) { lastStart_ = duration; duration += seconds; }
  void Shift(double seconds);
  double lastStart() const { return lastStart_; }
  // Whether `core` is this sequence or nested somewhere inside it.
  bool Contains(const TweenCore& core) const;

  void Clear() override;

 protected:
  void Startup() override {}
  bool Render(int64_t fromLoop, int64_t toLoop, double local, uint64_t stamp) override;
  void RewindContent() override;
  void OnKilled(bool silent) override;

 private:
  void Place(SequenceItem item);
  double ContentAt(int64_t loop, double local) const;
  bool Move(double to, uint64_t stamp);

  std::vector<SequenceItem> items_;  // by start time, then insertion
  double lastStart_ = 0;
  double content_ = 0;     // current time along the items
  bool passFresh_ = true;  // no move in the current pass yet
};
