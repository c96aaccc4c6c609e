#pragma once
// Named-property maps shared by Material and MaterialPropertyBlock: std::map keyed by string with
// string_view lookup.

#include <map>
#include <optional>
#include <string>
#include <string_view>

template <class Value>
using PropertyMap = std::map<std::string, Value, std::less<>>;

template <class Value>
void PutProperty(PropertyMap<Value>& map, std::string_view name, const Value& value) {
  auto it = map.find(name);
  if (it == map.end()) {
    map.emplace(std::string(name), value);
  } else {
    it->second = value;
  }
}

template <class Value>
std::optional<Value> FindProperty(const PropertyMap<Value>& map, std::string_view name) {
  auto it = map.find(name);
  if (it == map.end()) return std::nullopt;
  return it->second;
}
