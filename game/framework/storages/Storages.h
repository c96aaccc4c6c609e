#pragma once
// Random-pick data assets: a list of elements and a way to choose one, uniformly from a seeded
// generator or by percentage weights. Every failure logs an error line and yields none.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "game/framework/Ovek_Rng.h"

namespace Ovek_Framework::Storages {

template <class T>
class StorageBase {
 public:
  virtual ~StorageBase() = default;

  std::string name;  // the asset's name, used in error lines
  std::vector<T> elements;

  int ElementCount() const { return static_cast<int>(elements.size()); }

  std::optional<T> GetElementInternal(int i) const {
    if (i >= 0 && i < ElementCount()) return elements[static_cast<size_t>(i)];
    Debug::LogError("Attempted to retrieve non-existent list element");
    return std::nullopt;
  }

  virtual std::optional<T> GetElement() = 0;

 protected:
  bool CheckInitialized(const std::optional<Ovek_Rng>& rng) const {
    if (rng) return true;
    Debug::LogError("Storage " + name + " was not initialized ");
    return false;
  }
};

template <class T>
class SeededStorage : public StorageBase<T> {
 public:
  std::optional<Ovek_Rng> rng;

  void InitializeData(int32_t seed) { rng.emplace(seed); }

  std::optional<T> GetElement() override {
    if (!this->CheckInitialized(rng)) return std::nullopt;
    return this->GetElementInternal(rng->RollRandomIntInRange(0, this->ElementCount()));
  }
};

template <class T>
class WeightedStorage : public StorageBase<T> {
 public:
  std::vector<float> percentages;  // one weight in percent per element, meant to add up to 100
  std::optional<Ovek_Rng> rng;

  void InitializeData(int32_t seed) { rng.emplace(seed); }

  std::optional<T> GetElement() override {
    if (!this->CheckInitialized(rng)) return std::nullopt;
    float a = rng->RollRandomFloatInRange(0.0f, 100.0f);
    // An element without a weight cannot be chosen.
    const size_t weighted = std::min(this->elements.size(), percentages.size());
    for (size_t i = 0; i < weighted; ++i) {
      if (a <= percentages[i]) return this->elements[i];
      a -= percentages[i];
    }
    Debug::LogError("Unexpected element returned");
    return std::nullopt;
  }
};

class StringSeededStorage : public SeededStorage<std::string> {};
class StringWeightedStorage : public WeightedStorage<std::string> {};

}  // namespace Ovek_Framework::Storages
