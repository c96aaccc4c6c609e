#pragma once
// PlayerPrefsWrapper: the game's only access to the preference store (engine.prefs()). With
// showPlayerPrefsChange on, every call is echoed to the log ("PP.SetInt(key,5)") before it acts.

#include <source_location>
#include <string>
#include <string_view>

namespace Ovek_Framework::Tools {

class PlayerPrefsWrapper {
 public:
  static inline bool showPlayerPrefsChange = false;

  using Caller = std::source_location;

  static void SetFloat(std::string_view key, float f, Caller caller = Caller::current());
  static void SetInt(std::string_view key, int i, Caller caller = Caller::current());
  // Stored as the int 1 or 0.
  static void SetBool(std::string_view key, bool b, Caller caller = Caller::current());
  static void SetString(std::string_view key, std::string_view s, Caller caller = Caller::current());
  static bool HasKey(std::string_view key, Caller caller = Caller::current());
  static int GetInt(std::string_view key, int value, Caller caller = Caller::current());
  static int GetInt(std::string_view key, Caller caller = Caller::current());
  // True exactly when the stored int is 1.
  static bool GetBool(std::string_view key, Caller caller = Caller::current());
  static std::string GetString(std::string_view key, std::string_view value, Caller caller = Caller::current());
  static std::string GetString(std::string_view key, Caller caller = Caller::current());
  static float GetFloat(std::string_view key, float value, Caller caller = Caller::current());
  static float GetFloat(std::string_view key, Caller caller = Caller::current());
  static void DeleteKey(std::string_view key, Caller caller = Caller::current());
};

}  // namespace Ovek_Framework::Tools
