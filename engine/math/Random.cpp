#include "engine/math/Random.h"

#include <cmath>

namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

Random::State Seeded(int seed) {
  std::uint64_t x = static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed));
  const std::uint64_t a = SplitMix64(x);
  const std::uint64_t b = SplitMix64(x);
  Random::State s{static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32),
                  static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(b >> 32)};
  if (s == Random::State{}) s.s0 = 1;  // xorshift must never hold all zeros
  return s;
}

Random::State& Current() {
  static Random::State state = Seeded(0);
  return state;
}

constexpr std::uint32_t kMantissaSteps = (1u << 23) - 1u;  // 2^23 - 1 equal steps over [0, 1]

}  // namespace

void Random::InitState(int seed) { Current() = Seeded(seed); }

Random::State Random::GetState() { return Current(); }

void Random::SetState(const State& state) { Current() = state == State{} ? Seeded(0) : state; }

std::uint32_t Random::NextUInt() {
  State& s = Current();
  std::uint32_t t = s.s0 ^ (s.s0 << 11);
  s.s0 = s.s1;
  s.s1 = s.s2;
  s.s2 = s.s3;
  s.s3 = s.s3 ^ (s.s3 >> 19) ^ t ^ (t >> 8);
  return s.s3;
}

float Random::value() {
  // 23 bits keep every step exact in float, and both 0 and 1 are reachable.
  return static_cast<float>(NextUInt() >> 9) / static_cast<float>(kMantissaSteps);
}

float Random::Range(float min, float max) {
  const float r = Mathf::LerpUnclamped(min, max, value());
  // Rounding in the lerp must not step past either end.
  return Mathf::Clamp(r, Mathf::Min(min, max), Mathf::Max(min, max));
}

int Random::Range(int min, int max) {
  if (min == max) return min;
  const bool reversed = max < min;
  const std::int64_t low = reversed ? static_cast<std::int64_t>(max) + 1 : min;
  const std::uint64_t span = reversed ? static_cast<std::uint64_t>(static_cast<std::int64_t>(min) - max)
                                      : static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Multiply-shift maps 32 random bits onto [0, span) without the bias of a modulo.
  const std::uint64_t offset = (static_cast<std::uint64_t>(NextUInt()) * span) >> 32;
  return static_cast<int>(low + static_cast<std::int64_t>(offset));
}

Vector3 Random::insideUnitSphere() {
  // Rejection from the enclosing cube is exactly uniform and never leaves the ball.
  for (;;) {
    const Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

Vector3 Random::onUnitSphere() {
  // Uniform height and longitude give a uniform sphere (Archimedes' hat-box theorem).
  const float z = Range(-1.0f, 1.0f);
  const float longitude = Range(0.0f, 2.0f * Mathf::PI);
  const float ring = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
  return {ring * std::cos(longitude), ring * std::sin(longitude), z};
}

Vector2 Random::insideUnitCircle() {
  for (;;) {
    const Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

Quaternion Random::rotation() {
  // Shoemake's uniform unit quaternion.
  const float u1 = value();
  const float a = Range(0.0f, 2.0f * Mathf::PI);
  const float b = Range(0.0f, 2.0f * Mathf::PI);
  const float s1 = std::sqrt(1.0f - u1);
  const float s2 = std::sqrt(u1);
  return Quaternion(s1 * std::sin(a), s1 * std::cos(a), s2 * std::sin(b), s2 * std::cos(b)).normalized();
}

Color Random::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax,
                       float valueMin, float valueMax, float alphaMin, float alphaMax) {
  const float h = Mathf::Lerp(hueMin, hueMax, value());
  const float s = Mathf::Lerp(saturationMin, saturationMax, value());
  const float v = Mathf::Lerp(valueMin, valueMax, value());
  Color c = Color::HSVToRGB(h, s, v, true);
  c.a = Mathf::Lerp(alphaMin, alphaMax, value());
  return c;
}
