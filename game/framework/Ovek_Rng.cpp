/*
 * Produces random values by hashing an index together with the seed. Stream draws go through
 * NextHash, which hashes the current position and moves it on, while the noise methods hash
 * coordinates and leave the position alone. ToRange then scales a hash onto the requested float
 * range. Since both routes use the same Hash, Get1dNoiseInt(7) equals the integer drawn at
 * position 7 under the same seed.
 */
#include "game/framework/Ovek_Rng.h"

#include "game/framework/Math_Utilities.h"

namespace Ovek_Framework {

namespace {
// Changing any of these constants changes the values that existing seeds replay.
constexpr uint32_t NOISE_1 = 0x0B5297A4;  // multiplier of the index
constexpr uint32_t NOISE_2 = 0x068E31DA;  // addend
constexpr uint32_t NOISE_3 = 0x01B56C4E;  // multiplier
constexpr uint32_t PRIME_Y = 0x0BD4BCB5;
constexpr uint32_t PRIME_Z = 0x0063D68D;

// 2 to the power 31, one more than the largest hash, so dividing by it maps hashes onto 0..1.
constexpr float kHashRange = 2147483648.0f;

// Sign-preserving shift of the bits read as a signed value (defined for negative values in C++20).
uint32_t ArithmeticShiftRight8(uint32_t m) { return static_cast<uint32_t>(static_cast<int32_t>(m) >> 8); }

int32_t Wrap(uint32_t m) { return static_cast<int32_t>(m); }

// Hash 1073741824 is half of kHashRange, so a range of 2..6 gives 4. The maximum can be reached,
// because hash 2147483647 rounds up to 2147483648 as a float.
float ToRange(int32_t hash, float min, float max) {
  return Math_Utilities::Remap(hash, 0.0f, kHashRange, min, max);
}
}  // namespace

int32_t Ovek_Rng::Hash(int32_t index, int32_t seed) {
  // Unsigned arithmetic is used throughout because it wraps by definition, while signed overflow
  // is undefined.
  uint32_t m = static_cast<uint32_t>(index) * NOISE_1 + static_cast<uint32_t>(seed);
  m ^= ArithmeticShiftRight8(m);
  m += NOISE_2;
  m ^= m << 8;
  m *= NOISE_3;
  // The arithmetic shift copies the sign bit into bit 31, so the XOR cancels it and the result is
  // never negative. A logical shift here would let negative hashes through.
  m ^= ArithmeticShiftRight8(m);
  return Wrap(m);
}

int32_t Ovek_Rng::NextHash() {
  const int32_t hash = Hash(m_position, m_seed);
  // Goes through unsigned so that position 2147483647 advances to -2147483648 without signed
  // overflow.
  m_position = Wrap(static_cast<uint32_t>(m_position) + 1u);
  return hash;
}

int32_t Ovek_Rng::GetRandomInt() { return NextHash(); }

float Ovek_Rng::RollRandomFloatZeroToOne() { return ToRange(NextHash(), 0.0f, 1.0f); }

float Ovek_Rng::RollRandomFloatMinusOneToOne() { return ToRange(NextHash(), -1.0f, 1.0f); }

float Ovek_Rng::RollRandomFloatInRange(float minValueInclusive, float maxValueInclusive) {
  return ToRange(NextHash(), minValueInclusive, maxValueInclusive);
}

int32_t Ovek_Rng::RollRandomIntInRange(int32_t minValueInclusive, int32_t maxValueInclusive) {
  // Range 1..4 with a hash at the midpoint gives 2.5, which truncates to 2.
  return Math_Utilities::TruncateToInt(ToRange(NextHash(), static_cast<float>(minValueInclusive),
                                               static_cast<float>(maxValueInclusive)));
}

bool Ovek_Rng::RollRandomChance(float probabilityOfReturningTrue) {
  // Compares the hash with a scaled threshold: 0.25 gives 536870912, and lower hashes return true.
  // The comparison is strict, so probability 0 never succeeds. One position is used whatever the
  // outcome.
  return probabilityOfReturningTrue * kHashRange > static_cast<float>(NextHash());
}

void Ovek_Rng::RollRandomDirection2D(float& x, float& y) {
  x = RollRandomFloatZeroToOne();
  y = RollRandomFloatZeroToOne();
}

Vector3 Ovek_Rng::RollRandomUnitVector() {
  const float x = RollRandomFloatMinusOneToOne();
  const float y = RollRandomFloatMinusOneToOne();
  const float z = RollRandomFloatMinusOneToOne();
  return {x, y, z};
}

Vector3 Ovek_Rng::RollRandomPointInBounds(const Bounds& bounds) {
  const Vector3 lo = bounds.min();
  const Vector3 hi = bounds.max();
  // One draw per axis, in the order x, y, z; reordering them would change the points that a seed
  // replays.
  const float x = RollRandomFloatInRange(lo.x, hi.x);
  const float y = RollRandomFloatInRange(lo.y, hi.y);
  const float z = RollRandomFloatInRange(lo.z, hi.z);
  return {x, y, z};
}

int32_t Ovek_Rng::Get1dNoiseInt(int32_t positionX) const { return Hash(positionX, m_seed); }

int32_t Ovek_Rng::Get2dNoiseInt(int32_t positionX, int32_t positionY) const {
  // Folds the coordinates into one wrapping index. With y = 0 the index is just x, so this row
  // equals the 1D noise; likewise the 3D noise at z = 0 equals the 2D noise.
  const uint32_t index = static_cast<uint32_t>(positionX) + PRIME_Y * static_cast<uint32_t>(positionY);
  return Hash(Wrap(index), m_seed);
}

int32_t Ovek_Rng::Get3dNoiseInt(int32_t positionX, int32_t positionY, int32_t positionZ) const {
  const uint32_t index = static_cast<uint32_t>(positionX) + PRIME_Y * static_cast<uint32_t>(positionY) +
                         PRIME_Z * static_cast<uint32_t>(positionZ);
  return Hash(Wrap(index), m_seed);
}

float Ovek_Rng::Get1dNoiseZeroToOne(int32_t x) const { return ToRange(Get1dNoiseInt(x), 0.0f, 1.0f); }
float Ovek_Rng::Get2dNoiseZeroToOne(int32_t x, int32_t y) const {
  return ToRange(Get2dNoiseInt(x, y), 0.0f, 1.0f);
}
float Ovek_Rng::Get3dNoiseZeroToOne(int32_t x, int32_t y, int32_t z) const {
  return ToRange(Get3dNoiseInt(x, y, z), 0.0f, 1.0f);
}
float Ovek_Rng::Get1dNoiseMinusOneToOne(int32_t x) const { return ToRange(Get1dNoiseInt(x), -1.0f, 1.0f); }
float Ovek_Rng::Get2dNoiseMinusOneToOne(int32_t x, int32_t y) const {
  return ToRange(Get2dNoiseInt(x, y), -1.0f, 1.0f);
}
float Ovek_Rng::Get3dNoiseMinusOneToOne(int32_t x, int32_t y, int32_t z) const {
  return ToRange(Get3dNoiseInt(x, y, z), -1.0f, 1.0f);
}

}  // namespace Ovek_Framework
