/*
 * Keeps override values in one map per type and returns lookups as optionals, so a stored zero can
 * be told apart from a name that was not set.
 */
#include "engine/render/MaterialPropertyBlock.h"

#include "engine/render/PropertyMap.h"

void MaterialPropertyBlock::SetColor(std::string_view name, const Color& color) {
  PutProperty(colors_, name, color);
}
void MaterialPropertyBlock::SetFloat(std::string_view name, float value) {
  PutProperty(floats_, name, value);
}
void MaterialPropertyBlock::SetVector(std::string_view name, const Vector4& value) {
  PutProperty(vectors_, name, value);
}

std::optional<Color> MaterialPropertyBlock::FindColor(std::string_view name) const {
  return FindProperty(colors_, name);
}
std::optional<float> MaterialPropertyBlock::FindFloat(std::string_view name) const {
  return FindProperty(floats_, name);
}
std::optional<Vector4> MaterialPropertyBlock::FindVector(std::string_view name) const {
  return FindProperty(vectors_, name);
}

bool MaterialPropertyBlock::HasProperty(std::string_view name) const {
  // The maps are independent: one name may be set as a colour and a float at once, and setting one
  // type leaves the others alone.
  return colors_.contains(name) || floats_.contains(name) || vectors_.contains(name);
}

void MaterialPropertyBlock::Clear() {
  colors_.clear();
  floats_.clear();
  vectors_.clear();
}
