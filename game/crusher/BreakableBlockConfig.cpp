/*
 * Turns rolls of one lazily seeded generator into impulses, shrink decisions, scales and
 * durations. Each roll advances the stream, so changing the order or number of calls changes the
 * later results.
 */
#include "game/crusher/BreakableBlockConfig.h"

#include <cstdint>

#include "engine/math/Random.h"

Ovek_Framework::Ovek_Rng& BreakableBlockConfig::Rng() {
  if (!rng) rng.emplace(Random::Range(0, INT32_MAX));
  return *rng;
}

Vector3 BreakableBlockConfig::GetThrowForce() {
  Ovek_Framework::Ovek_Rng& r = Rng();
  const float a = r.RollRandomFloatMinusOneToOne();
  const float b = r.RollRandomFloatZeroToOne();
  const float c = r.RollRandomFloatMinusOneToOne();
  const float d = r.RollRandomFloatInRange(throwForceData.minValue, throwForceData.maxValue);
  // Rolls of a = -0.5, b = 1, c = 0.5 and d = 2 give (-1, 2, 1).
  return {a * d, b * d, c * d};
}

bool BreakableBlockConfig::IsShrinking() { return Rng().RollRandomChance(shrinkProbability); }

float BreakableBlockConfig::GetShrunkScale() {
  return Rng().RollRandomFloatInRange(shrinkValueData.minValue, shrinkValueData.maxValue);
}

float BreakableBlockConfig::GetShrinkDuration() {
  return Rng().RollRandomFloatInRange(shrinkDurationData.minValue, shrinkDurationData.maxValue);
}
