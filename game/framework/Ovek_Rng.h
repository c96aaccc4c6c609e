#pragma once
// Ovek_Rng: a counter-based random generator. Every draw is a fixed 32-bit hash of (seed, position),
// so a stream can be replayed or jumped to any position; the same hash of coordinates gives 1D, 2D
// and 3D integer noise. Hash arithmetic wraps at 32 bits.

#include <cstdint>

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

namespace Ovek_Framework {

class Ovek_Rng {
 public:
  explicit Ovek_Rng(int32_t seed = 0) : m_seed(seed) {}

  int32_t GetSeed() const { return m_seed; }
  int32_t GetPosition() const { return m_position; }
  void ResetSeed(int32_t seed, int32_t position = 0) {
    m_seed = seed;
    m_position = position;
  }
  void SetPosition(int32_t position) { m_position = position; }

  // ---- stream draws: each uses the current position, then advances it by one ----
  // The raw hash, 0..2147483647.
  int32_t GetRandomInt();
  float RollRandomFloatZeroToOne();
  float RollRandomFloatMinusOneToOne();
  float RollRandomFloatInRange(float minValueInclusive, float maxValueInclusive);
  // Truncated toward zero: a..b-1 with almost equal chances, b only when the hash maps to exactly 1.
  int32_t RollRandomIntInRange(int32_t minValueInclusive, int32_t maxValueInclusive);
  bool RollRandomChance(float probabilityOfReturningTrue);
  void RollRandomDirection2D(float& x, float& y);
  // Three draws in -1..1 (x, y, z); not normalised.
  Vector3 RollRandomUnitVector();
  Vector3 RollRandomPointInBounds(const Bounds& bounds);

  // ---- noise: pure, the position is left alone ----
  int32_t Get1dNoiseInt(int32_t positionX) const;
  int32_t Get2dNoiseInt(int32_t positionX, int32_t positionY) const;
  int32_t Get3dNoiseInt(int32_t positionX, int32_t positionY, int32_t positionZ) const;
  float Get1dNoiseZeroToOne(int32_t positionX) const;
  float Get2dNoiseZeroToOne(int32_t positionX, int32_t positionY) const;
  float Get3dNoiseZeroToOne(int32_t positionX, int32_t positionY, int32_t positionZ) const;
  float Get1dNoiseMinusOneToOne(int32_t positionX) const;
  float Get2dNoiseMinusOneToOne(int32_t positionX, int32_t positionY) const;
  float Get3dNoiseMinusOneToOne(int32_t positionX, int32_t positionY, int32_t positionZ) const;

  // The hash itself, 0..2147483647.
  static int32_t Hash(int32_t index, int32_t seed);

 private:
  int32_t NextHash();

  int32_t m_seed = 0;
  int32_t m_position = 0;
};

}  // namespace Ovek_Framework
