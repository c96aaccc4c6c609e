/*
 * Forwards typed reads and writes to the engine's preference store, first passing the operation,
 * its arguments and the caller's source location to an optional log echo. Booleans share the
 * integer storage, and reads without an explicit fallback use zero, false or an empty string. No
 * value is cached here, so each read goes to the store.
 */
#include "game/framework/tools/PlayerPrefsWrapper.h"

#include "engine/core/Engine.h"
#include "engine/services/Prefs.h"
#include "game/framework/OvekLog.h"

namespace Ovek_Framework::Tools {

namespace {
// Looked up on every call, so no reference to the store is kept between calls.
Prefs& Store() { return Engine::Current().prefs(); }

// Echoes one call: "PP.<operation>(<arguments>)" in the default colour.
void Echo(std::string_view operation, std::string_view arguments, const std::source_location& caller) {
  // Leaves before the line is assembled, though callers that use Pair have already built their
  // argument text by then.
  if (!PlayerPrefsWrapper::showPlayerPrefsChange) return;
  const std::string text = "PP." + std::string(operation) + "(" + std::string(arguments) + ")";
  OvekLog::WriteLine(text, OvekLog::GetDefaultColour(), caller);
}

// Joins key and value with a comma, so key "lives" and value 5 become "lives,5".
template <class V>
std::string Pair(std::string_view key, const V& value) {
  return std::string(key) + "," + OvekLog::ToText(value);
}
}  // namespace

void PlayerPrefsWrapper::SetFloat(std::string_view key, float f, Caller caller) {
  Echo("SetFloat", Pair(key, f), caller);
  Store().SetFloat(key, f);
}

void PlayerPrefsWrapper::SetInt(std::string_view key, int i, Caller caller) {
  Echo("SetInt", Pair(key, i), caller);
  Store().SetInt(key, i);
}

void PlayerPrefsWrapper::SetBool(std::string_view key, bool b, Caller caller) {
  Echo("SetBool", Pair(key, b), caller);
  // Stored as an int because GetBool reads the key back through GetInt.
  Store().SetInt(key, b ? 1 : 0);
}

void PlayerPrefsWrapper::SetString(std::string_view key, std::string_view s, Caller caller) {
  Echo("SetString", Pair(key, s), caller);
  Store().SetString(key, s);
}

bool PlayerPrefsWrapper::HasKey(std::string_view key, Caller caller) {
  Echo("HasKey", key, caller);
  return Store().HasKey(key);
}

int PlayerPrefsWrapper::GetInt(std::string_view key, int value, Caller caller) {
  // The echoed value is the fallback, not the stored one, because the echo runs before the read.
  Echo("GetInt", Pair(key, value), caller);
  return Store().GetInt(key, value);
}

int PlayerPrefsWrapper::GetInt(std::string_view key, Caller caller) {
  Echo("GetInt", key, caller);
  return Store().GetInt(key, 0);
}

bool PlayerPrefsWrapper::GetBool(std::string_view key, Caller caller) {
  Echo("GetBool", key, caller);
  // A missing key falls back to 0 and so reads as false; a stored 2 also reads as false, since
  // only 1 matches.
  return Store().GetInt(key, 0) == 1;
}

std::string PlayerPrefsWrapper::GetString(std::string_view key, std::string_view value, Caller caller) {
  // As with GetInt, the log shows the fallback rather than the result.
  Echo("GetString", Pair(key, value), caller);
  return Store().GetString(key, std::string(value));
}

std::string PlayerPrefsWrapper::GetString(std::string_view key, Caller caller) {
  Echo("GetString", key, caller);
  return Store().GetString(key, "");
}

float PlayerPrefsWrapper::GetFloat(std::string_view key, float value, Caller caller) {
  Echo("GetFloat", Pair(key, value), caller);
  return Store().GetFloat(key, value);
}

float PlayerPrefsWrapper::GetFloat(std::string_view key, Caller caller) {
  Echo("GetFloat", key, caller);
  return Store().GetFloat(key, 0.0f);
}

void PlayerPrefsWrapper::DeleteKey(std::string_view key, Caller caller) {
  Echo("DeleteKey", key, caller);
  Store().DeleteKey(key);
}

}  // namespace Ovek_Framework::Tools
