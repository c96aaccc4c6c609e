#pragma once
// Yield_Utilities: shared wait objects, so routines that wait the same duration again and again do
// not build a new wait each time. Wait objects hold only their parameters, so one object serves
// every routine: `co_await Yield_Utilities::Get(0.5f);`.

#include <cstddef>
#include <functional>
#include <unordered_map>

#include "engine/core/Routine.h"

namespace Ovek_Framework {

// Floats are the same key only when exactly equal.
struct FloatComparer {
  bool operator()(float a, float b) const { return a == b; }
  size_t operator()(float value) const { return std::hash<float>{}(value); }
};

class Yield_Utilities {
 public:
  // The one wait of exactly `seconds`, created on first request.
  static const WaitSeconds& Get(float seconds);
  static const WaitEndOfFrame& EndOfFrame();
  // The wait for the next physics step.
  static const WaitPhysicsStep& FixedUpdate();

 private:
  using Cache = std::unordered_map<float, WaitSeconds, FloatComparer, FloatComparer>;
  static Cache& timeInterval();
};

}  // namespace Ovek_Framework
