/*
 * Turns eased progress into a hop height, a signed punch factor or a shake offset without storing
 * anything. The shake hashes seed and index into directions, places a point at each leg boundary
 * and interpolates between the two points around the current progress.
 */
#include "engine/tween/internal/TweenShapes.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace {
// splitmix64: well-mixed bits from (seed, index), so every shake point is a pure function.
uint64_t Mix(uint32_t seed, uint32_t index) {
  uint64_t z = (static_cast<uint64_t>(seed) << 32 | index) + 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

float Unit01(uint32_t seed, uint32_t index) {
  // Keeps the top 24 bits, which a float holds exactly, so the result cannot round up to 1.
  return static_cast<float>(Mix(seed, index) >> 40) / static_cast<float>(1ull << 24);
}

Vector3 UnitVector(uint32_t seed, uint32_t index) {
  const float z = Unit01(seed, index) * 2.0f - 1.0f;
  const float phi = Unit01(seed, index + 0x10000u) * 2.0f * Mathf::PI;
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(phi), r * std::sin(phi), z};
}

Vector3 ShakePoint(int k, const Vector3& strength, int segments, float randomness, uint32_t seed) {
  // The outer points are zero, so the shake leaves from rest and returns to it.
  if (k <= 0 || k >= segments) return Vector3::zero;
  const Vector3 base = UnitVector(seed, 0);
  Vector3 direction = k % 2 == 1 ? base : -base;
  // Index 0 is the shared base; point k draws from 2k+1 and 2k+2 (3 and 4 for k = 1, 5 and 6 for k
  // = 2), so neighbours turn independently.
  Vector3 axis = Vector3::Cross(direction, UnitVector(seed, 2u * k + 1u)).normalized();
  // A random vector parallel to the direction has a zero cross product and gives no axis to turn
  // about.
  if (axis == Vector3::zero) axis = Vector3::Cross(direction, Vector3::up).normalized();
  const float angle = (Unit01(seed, 2u * k + 2u) * 2.0f - 1.0f) * randomness;
  direction = Quaternion::AngleAxis(angle, axis) * direction;
  const float fade = 1.0f - static_cast<float>(k) / static_cast<float>(segments);
  return Vector3::Scale(direction, strength) * fade;
}
}  // namespace

float JumpHeight(float e, float power, int jumps) {
  e = Mathf::Clamp01(e);
  if (jumps < 1 || e >= 1.0f) return 0.0f;
  const float hops = e * static_cast<float>(jumps);
  // Position within the current hop: 2 jumps at e = 0.25 give hops = 0.5 and p = 0.5, the peak,
  // where the height equals power.
  const float p = hops - std::floor(hops);
  return 4.0f * power * p * (1.0f - p);
}

float PunchFactor(float e, int swings, float elasticity) {
  e = Mathf::Clamp01(e);
  float wave = std::sin(Mathf::PI * static_cast<float>(std::max(1, swings)) * e);
  // Only the backward half-waves are damped: 3 swings at e = 0.5 give -1, elasticity 0.5 makes it
  // -0.5, and the fade leaves -0.25.
  if (wave < 0.0f) wave *= Mathf::Clamp01(elasticity);
  return wave * (1.0f - e);
}

Vector3 ShakeOffset(float e, const Vector3& strength, int segments, float randomness, uint32_t seed) {
  // A single leg would join two zero points and never move.
  segments = std::max(2, segments);
  // Converting NaN to int below would be undefined, so non-finite progress counts as the start.
  e = std::isfinite(e) ? Mathf::Clamp01(e) : 0.0f;
  const float x = e * static_cast<float>(segments);
  const int k = std::min(static_cast<int>(x), segments);
  if (k >= segments) return Vector3::zero;
  const float f = x - static_cast<float>(k);
  randomness = Mathf::Clamp(randomness, 0.0f, 180.0f);
  return Vector3::LerpUnclamped(ShakePoint(k, strength, segments, randomness, seed),
                                ShakePoint(k + 1, strength, segments, randomness, seed), f);
}
