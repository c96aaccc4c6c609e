#pragma once
// Plain class names for types: "GameStatsController" for a class in any namespace. Singleton objects
// are named after their type and the log prefixes lines with the caller's type.

#include <string>
#include <typeinfo>

std::string DemangledTypeName(const std::type_info& type);

template <class T>
const std::string& TypeName() {
  static const std::string name = DemangledTypeName(typeid(T));
  return name;
}
