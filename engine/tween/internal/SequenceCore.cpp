#include "engine/tween/internal/SequenceCore.h"

#include <algorithm>
#include <cmath>

namespace {
// A jump over more loops than this replays only the last ones.
constexpr int64_t kMaxReplayedPasses = 64;
}  // namespace

SequenceCore::SequenceCore() : TweenCore(true) {
  ease.ease = Ease::Linear;
  items_.reserve(8);
}

void SequenceCore::Place(SequenceItem item) {
  auto at = std::upper_bound(items_.begin(), items_.end(), item.start,
                             [](double start, const SequenceItem& i) { return start < i.start; });
  items_.insert(at, std::move(item));
}

void SequenceCore::Add(TweenCore& child, double start) {
  start = std::max(0.0, start);
  if (child.endless()) child.loops = 1;
  child.parent = this;
  Place({start, &child, nullptr});
  lastStart_ = start;
  duration = std::max(duration, start + child.delay + child.FullDuration());
}

void SequenceCore::AddCallback(double time, std::function<void()> callback) {
  time = std::max(0.0, time);
  Place({time, nullptr, std::move(callback)});
  lastStart_ = time;
  duration = std::max(duration, time);
}

void SequenceCore::Shift(double seconds) {
  for (SequenceItem& item : items_) item.start += seconds;
  lastStart_ += seconds;
  duration += seconds;
}

bool SequenceCore::Contains(const TweenCore& core) const {
  if (&core == this) return true;
  for (const SequenceItem& item : items_) {
    if (!item.child) continue;
    if (item.child == &core) return true;
    if (item.child->isSequence && static_cast<const SequenceCore*>(item.child)->Contains(core)) {
      return true;
    }
  }
  return false;
}

double SequenceCore::ContentAt(int64_t loopIndex, double local) const {
  if (duration <= 0) return 0;
  const double p = local / duration;
  const bool forward = loopType != LoopType::Yoyo || loopIndex % 2 == 0;
  const double eased = ease.Evaluate(static_cast<float>(forward ? p : 1.0 - p));
  return std::clamp(duration * eased, 0.0, duration);
}

bool SequenceCore::Render(int64_t fromLoop, int64_t toLoop, double local, uint64_t stamp) {
  if (toLoop < fromLoop) {
    // Back to an earlier loop: start over from the first one.
    RewindContent();
    fromLoop = 0;
  }
  if (toLoop == fromLoop) return Move(ContentAt(toLoop, local), stamp);
  if (!Move(ContentAt(fromLoop, duration), stamp)) return false;
  int64_t first = fromLoop + 1;
  if (toLoop - first > kMaxReplayedPasses) {
    int64_t skip = toLoop - first - kMaxReplayedPasses;
    skip += skip % 2;  // keep the yoyo direction where the skipped passes would have left it
    first += skip;
  }
  for (int64_t l = first; l <= toLoop; ++l) {
    if (loopType != LoopType::Yoyo) RewindContent();
    passFresh_ = true;
    if (!Move(l == toLoop ? ContentAt(l, local) : ContentAt(l, duration), stamp)) return false;
  }
  return true;
}

bool SequenceCore::Move(double to, uint64_t stamp) {
  const double from = content_;
  const bool fresh = passFresh_;
  passFresh_ = false;
  content_ = to;
  // Items are kept sorted; index loops stay valid because a started sequence takes no new items.
  const auto step = [&](SequenceItem& item, bool passed) {
    if (item.child) {
      item.child->DriveTo(to - item.start);
    } else if (passed && item.callback) {
      item.callback();
    }
    return !Interrupted(stamp);
  };
  // A callback within kTweenTimeEpsilon of the position counts as reached; the bounds shift by
  // the same amount in every move of a pass, so each callback still fires once per pass.
  constexpr double eps = kTweenTimeEpsilon;
  const auto atStart = [&](double t) { return fresh && std::abs(t - from) <= eps; };
  if (to >= from) {
    for (size_t i = 0; i < items_.size(); ++i) {
      const double t = items_[i].start;
      if (!step(items_[i], (t > from + eps && t <= to + eps) || atStart(t))) return false;
    }
  } else {
    for (size_t i = items_.size(); i-- > 0;) {
      const double t = items_[i].start;
      if (!step(items_[i], (t >= to - eps && t < from - eps) || atStart(t))) return false;
    }
  }
  return true;
}

void SequenceCore::RewindContent() {
  for (size_t i = items_.size(); i-- > 0;) {
    if (TweenCore* child = items_[i].child; child && !child->killed) child->Rewind();
  }
  content_ = 0;
  passFresh_ = true;
}

void SequenceCore::OnKilled(bool silent) {
  for (SequenceItem& item : items_) {
    if (!item.child) continue;
    if (silent) {
      item.child->KillSilently();
    } else {
      item.child->Kill(false);
    }
  }
}

void SequenceCore::Clear() {
  TweenCore::Clear();
  ease.ease = Ease::Linear;
  items_.clear();
  lastStart_ = 0;
  content_ = 0;
  passFresh_ = true;
}
