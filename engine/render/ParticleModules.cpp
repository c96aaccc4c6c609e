/*
 * Draws random start values; equal ends return directly without using a random number.
 */
#include "engine/render/ParticleModules.h"

#include "engine/math/Random.h"

float MinMaxFloat::Draw() const { return min == max ? min : Random::Range(min, max); }

Color MinMaxColor::Draw() const {
  return min == max ? min : Color::Lerp(min, max, Random::value());
}
