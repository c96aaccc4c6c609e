#pragma once
// Global, seedable pseudo-random source (xorshift128 seeded through splitmix64). The same seed
// gives the same sequence on every platform. Before any InitState the state is that of seed 0.
// Not thread-safe: the engine draws from one thread.

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

struct Random {
  struct State {
    std::uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    friend bool operator==(const State&, const State&) = default;
  };

  static void InitState(int seed);
  static State GetState();
  // An all-zero state (which xorshift can never leave) is replaced by the state of seed 0.
  static void SetState(const State& state);

  // Uniform in [0, 1], both ends included.
  static float value();
  // Uniform in [min, max], both ends included (either order).
  static float Range(float min, float max);
  // Uniform in [min, max) when min < max; min when they are equal; for max < min the range is
  // taken the other way round, giving a value in [max + 1, min].
  static int Range(int min, int max);

  // Uniform in the unit ball (magnitude <= 1).
  static Vector3 insideUnitSphere();
  // Uniform on the unit sphere.
  static Vector3 onUnitSphere();
  // Uniform in the unit disc (magnitude <= 1).
  static Vector2 insideUnitCircle();
  // Uniformly distributed rotation.
  static Quaternion rotation();
  // Opaque colour with hue, saturation and value drawn uniformly from the given ranges (HDR values
  // pass through), alpha from [alphaMin, alphaMax].
  static Color ColorHSV(float hueMin = 0.0f, float hueMax = 1.0f, float saturationMin = 0.0f,
                        float saturationMax = 1.0f, float valueMin = 0.0f, float valueMax = 1.0f,
                        float alphaMin = 1.0f, float alphaMax = 1.0f);

  // Next raw 32 random bits.
  static std::uint32_t NextUInt();
};
