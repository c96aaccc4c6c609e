#pragma once
// Gradient: a colour over t in [0, 1] given by colour keys and alpha keys, evaluated separately
// and combined. Keys may be given in any order. Before the first key a channel holds the first
// key's value, after the last the last key's; in between it blends linearly. Without colour keys
// the colour is white, without alpha keys alpha is 1.

#include <vector>

#include "engine/math/Color.h"

struct GradientColorKey {
  Color color;
  float time = 0.0f;
};

struct GradientAlphaKey {
  float alpha = 1.0f;
  float time = 0.0f;
};

class Gradient {
 public:
  Gradient() = default;
  Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
  }
  // Two-key gradient from `from` to `to` (colour and alpha).
  static Gradient Between(const Color& from, const Color& to);

  void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
  const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
  const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }

  // t is clamped to [0, 1].
  Color Evaluate(float t) const;

 private:
  std::vector<GradientColorKey> colorKeys_;  // sorted by time
  std::vector<GradientAlphaKey> alphaKeys_;  // sorted by time
};
