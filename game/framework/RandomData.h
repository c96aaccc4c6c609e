#pragma once
// Scene-configured random values: a range drawn from the record's own seeded generator (useSeed) or
// from the engine's global one, and plain range pairs.

#include <cstdint>
#include <optional>

#include "engine/math/Random.h"
#include "engine/math/Vector3.h"
#include "game/framework/Ovek_Rng.h"

namespace Ovek_Framework {

template <class T>
struct RangeData {
  T minValue{};
  T maxValue{};
};

template <class T>
class AbstractRandomData {
 public:
  virtual ~AbstractRandomData() = default;

  bool useSeed = false;
  int32_t seed = 0;
  T minValue{};
  T maxValue{};

  // The record's own generator, created from `seed` on first use and kept.
  Ovek_Rng& Rng() {
    if (!rng) rng.emplace(seed);
    return *rng;
  }

  virtual T GetRandomValue() { return GetRandomValue(minValue, maxValue); }
  virtual T GetRandomValue(T _minValue, T _maxValue) = 0;

 protected:
  std::optional<Ovek_Rng> rng;
};

class RandomFloatData : public AbstractRandomData<float> {
 public:
  using AbstractRandomData<float>::GetRandomValue;
  // Both ends inclusive.
  float GetRandomValue(float _minValue, float _maxValue) override {
    return useSeed ? Rng().RollRandomFloatInRange(_minValue, _maxValue) : Random::Range(_minValue, _maxValue);
  }
};

class RandomIntData : public AbstractRandomData<int32_t> {
 public:
  using AbstractRandomData<int32_t>::GetRandomValue;
  // Seeded: see Ovek_Rng::RollRandomIntInRange. Global generator: the maximum is exclusive.
  int32_t GetRandomValue(int32_t _minValue, int32_t _maxValue) override {
    return useSeed ? Rng().RollRandomIntInRange(_minValue, _maxValue) : Random::Range(_minValue, _maxValue);
  }
};

class RandomVector3Data : public AbstractRandomData<Vector3> {
 public:
  using AbstractRandomData<Vector3>::GetRandomValue;
  // x, y and z drawn in that order.
  Vector3 GetRandomValue(Vector3 _minValue, Vector3 _maxValue) override {
    const float x = Draw(_minValue.x, _maxValue.x);
    const float y = Draw(_minValue.y, _maxValue.y);
    const float z = Draw(_minValue.z, _maxValue.z);
    return {x, y, z};
  }

 private:
  float Draw(float lo, float hi) { return useSeed ? Rng().RollRandomFloatInRange(lo, hi) : Random::Range(lo, hi); }
};

}  // namespace Ovek_Framework
