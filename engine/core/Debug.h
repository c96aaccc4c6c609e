#pragma once
// Debug: the game's log lines, written to the running engine's log (stderr when no engine runs).

#include <string_view>

class Debug {
 public:
  static void LogDebug(std::string_view text);
  static void Log(std::string_view text);  // information
  static void LogWarning(std::string_view text);
  static void LogError(std::string_view text);
};
