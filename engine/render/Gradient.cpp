/*
 * Evaluates colour and alpha as two independent key tracks and joins the results. SetKeys() sorts
 * both lists by time, and Sample() depends on that order when it looks for the pair of keys around
 * t. Any new way of filling the lists has to sort them too.
 */
#include "engine/render/Gradient.h"

#include <algorithm>

namespace {

template <class Key>
void SortByTime(std::vector<Key>& keys) {
  // Stable, so keys sharing a time keep their given order: the first holds at that exact time and
  // the last starts the next blend, giving a hard step.
  std::stable_sort(keys.begin(), keys.end(),
                   [](const Key& a, const Key& b) { return a.time < b.time; });
}

// Linear blend between the keys around t; `value` reads a key, `lerp` blends two values.
template <class Key, class Value, class Read, class Lerp>
Value Sample(const std::vector<Key>& keys, float t, Value fallback, Read value, Lerp lerp) {
  if (keys.empty()) return fallback;
  if (t <= keys.front().time) return value(keys.front());
  for (size_t i = 1; i < keys.size(); ++i) {
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    if (t <= b.time) {
      const float span = b.time - a.time;
      // With keys at 0.2 and 0.6, t = 0.3 blends a quarter of the way.
      return span > 0.0f ? lerp(value(a), value(b), (t - a.time) / span) : value(b);
    }
  }
  return value(keys.back());
}

}  // namespace

Gradient Gradient::Between(const Color& from, const Color& to) {
  // Evaluate() overwrites the alpha of the colour keys, so the alphas need keys of their own.
  return Gradient({{from, 0.0f}, {to, 1.0f}}, {{from.a, 0.0f}, {to.a, 1.0f}});
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys,
                       std::vector<GradientAlphaKey> alphaKeys) {
  colorKeys_ = std::move(colorKeys);
  alphaKeys_ = std::move(alphaKeys);
  SortByTime(colorKeys_);
  SortByTime(alphaKeys_);
}

Color Gradient::Evaluate(float t) const {
  t = t >= 0.0f ? Mathf::Min(t, 1.0f) : 0.0f;  // NaN reads as 0
  Color c = Sample(
      colorKeys_, t, Color::white, [](const GradientColorKey& k) { return k.color; },
      [](const Color& a, const Color& b, float k) { return Color::LerpUnclamped(a, b, k); });
  c.a = Sample(
      alphaKeys_, t, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; },
      [](float a, float b, float k) { return Mathf::LerpUnclamped(a, b, k); });
  return c;
}
