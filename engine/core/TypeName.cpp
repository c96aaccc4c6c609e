/*
 * Demangles a type's runtime name through the C++ ABI, then cuts its leading qualifiers.
 */
#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace {
// Drops namespace qualifiers outside template brackets: "A::B<C::D>" -> "B<C::D>".
std::string StripNamespaces(const std::string& full) {
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i < full.size(); ++i) {
    char c = full[i];
    if (c == '<') ++depth;
    if (c == '>') --depth;
    // The last separator outside brackets wins: for "a::b::C" start goes 0, 3, 6.
    if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':') {
      start = i + 2;
      ++i;
    }
  }
  return full.substr(start);
}
}  // namespace

std::string DemangledTypeName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its result with malloc, so free must release it, not delete.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  // If demangling fails, the raw type.name() is used instead.
  std::string full = (status == 0 && demangled) ? demangled.get() : type.name();
  return StripNamespaces(full);
}
