#pragma once
// MaterialPropertyBlock: per-renderer overrides of material colours, floats and vectors that leave
// the material itself (and its draw batch) shared. A renderer copies the block it is given.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/PropertyMap.h"

class MaterialPropertyBlock {
 public:
  void SetColor(std::string_view name, const Color& color);
  void SetFloat(std::string_view name, float value);
  void SetVector(std::string_view name, const Vector4& value);
  // The override, or none when the block does not set that name.
  std::optional<Color> FindColor(std::string_view name) const;
  std::optional<float> FindFloat(std::string_view name) const;
  std::optional<Vector4> FindVector(std::string_view name) const;
  // The override, or the zero value when the block does not set it.
  Color GetColor(std::string_view name) const { return FindColor(name).value_or(Color::clear); }
  float GetFloat(std::string_view name) const { return FindFloat(name).value_or(0.0f); }
  Vector4 GetVector(std::string_view name) const {
    return FindVector(name).value_or(Vector4::zero);
  }
  bool HasProperty(std::string_view name) const;
  bool isEmpty() const { return colors_.empty() && floats_.empty() && vectors_.empty(); }
  void Clear();

  const PropertyMap<Color>& colors() const { return colors_; }
  const PropertyMap<float>& floats() const { return floats_; }
  const PropertyMap<Vector4>& vectors() const { return vectors_; }

 private:
  PropertyMap<Color> colors_;
  PropertyMap<float> floats_;
  PropertyMap<Vector4> vectors_;
};
