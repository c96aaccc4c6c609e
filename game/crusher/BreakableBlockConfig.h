#pragma once
// BreakableBlockConfig: burst and shrink settings shared by debris blocks. Every draw comes from the
// config's own generator, seeded on first use from the engine's global random source, so all debris
// using one config shares one stream.

#include <optional>

#include "engine/math/Vector3.h"
#include "game/framework/Ovek_Rng.h"
#include "game/framework/RandomData.h"

class BreakableBlockConfig {
 public:
  // ---- settings (Throw Data) ----
  // Magnitude of each piece's impulse.
  Ovek_Framework::RangeData<float> throwForceData{1.0f, 3.0f};
  // ---- settings (Shrink Data) ----
  float shrinkProbability = 0.75f;
  // Seconds a shrinking piece takes.
  Ovek_Framework::RangeData<float> shrinkDurationData{0.3f, 0.6f};
  // Final uniform scale of a shrinking piece.
  Ovek_Framework::RangeData<float> shrinkValueData{0.0f, 0.3f};

  // (a·d, b·d, c·d) with a, c in [-1, 1], b in [0, 1] and d in the throw range, drawn in that
  // order: sideways in any direction, never downwards (for a non-negative range).
  Vector3 GetThrowForce();
  bool IsShrinking();
  float GetShrunkScale();
  float GetShrinkDuration();

  Ovek_Framework::Ovek_Rng& Rng();

 private:
  std::optional<Ovek_Framework::Ovek_Rng> rng;
};
