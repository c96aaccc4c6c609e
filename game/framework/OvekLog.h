#pragma once
// OvekLog: coloured, optionally caller-tagged lines on the engine's debug log.
//
// Lines look like "<color=#CCCCCC>text</color>" (or "<color=#CCCCCC>Caller: text</color>" with
// showCaller). The caller is the class of the calling function, taken from its source location.

#include <array>
#include <map>
#include <source_location>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>

#include "engine/math/Color.h"

namespace Ovek_Framework {

class OvekLog {
 public:
  static inline bool showLogs = true;
  static inline bool showCaller = false;

  // Single values: written only while showLogs is on. The all-zero colour means the default one.
  template <class T>
  static void Log(const T& data, const Color& colour = Color(0, 0, 0, 0),
                  std::source_location caller = std::source_location::current()) {
    LogSingle(ToText(data), colour, caller);
  }

  // Collections: elements joined by ", " (map entries as "key: value "); written whatever showLogs says.
  template <class T, class A>
  static void Log(const std::vector<T, A>& list, const Color& colour = Color(0, 0, 0, 0),
                  std::source_location caller = std::source_location::current()) {
    LogSequence(list, colour, caller);
  }
  template <class T, size_t N>
  static void Log(const std::array<T, N>& array, const Color& colour = Color(0, 0, 0, 0),
                  std::source_location caller = std::source_location::current()) {
    LogSequence(array, colour, caller);
  }
  template <class K, class V, class C, class A>
  static void Log(const std::map<K, V, C, A>& map, const Color& colour = Color(0, 0, 0, 0),
                  std::source_location caller = std::source_location::current()) {
    LogMap(map, colour, caller);
  }
  template <class K, class V, class H, class E, class A>
  static void Log(const std::unordered_map<K, V, H, E, A>& map, const Color& colour = Color(0, 0, 0, 0),
                  std::source_location caller = std::source_location::current()) {
    LogMap(map, colour, caller);
  }

  // "#RRGGBB" of the channels times 255, truncated toward zero; alpha is ignored.
  static std::string GetColour(const Color& colour);
  static std::string GetDefaultColour();
  // The plain class name of the function at `caller` ("" for a free function).
  static std::string GetCaller(std::source_location caller = std::source_location::current());
  static std::string GetString(std::string_view text, std::string_view colorText,
                               std::string_view caller);

  // The single-value path shared with PlayerPrefsWrapper: colour text and caller given.
  static void WriteLine(std::string_view text, std::string_view colorText,
                        const std::source_location& caller);

  // The ordinary text form of a value: bools as "True"/"False", floats in the shortest form.
  template <class T>
  static std::string ToText(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
      return value ? "True" : "False";
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      return std::string(std::string_view(value));
    } else if constexpr (std::is_same_v<T, Color>) {
      return fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", value.r, value.g, value.b, value.a);
    } else {
      return fmt::format("{}", value);
    }
  }

 private:
  static void LogSingle(const std::string& text, const Color& colour, const std::source_location& caller);
  static void WriteCollection(const Color& colour, const std::source_location& caller);
  static std::string ColourText(const Color& colour);

  template <class Seq>
  static void LogSequence(const Seq& elements, const Color& colour, const std::source_location& caller) {
    sb.clear();
    size_t i = 0;
    for (const auto& element : elements) {
      sb += ToText(element);
      if (++i < elements.size()) sb += ", ";
    }
    WriteCollection(colour, caller);
  }
  template <class Map>
  static void LogMap(const Map& map, const Color& colour, const std::source_location& caller) {
    sb.clear();
    size_t i = 0;
    for (const auto& [key, value] : map) {
      sb += ToText(key) + ": " + ToText(value) + " ";
      if (++i < map.size()) sb += ", ";
    }
    WriteCollection(colour, caller);
  }

  static inline std::string sb;  // reused by the collection logs
};

}  // namespace Ovek_Framework
