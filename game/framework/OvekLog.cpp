/*
 * Builds colour-tagged log lines and passes them to the engine's debug log. Single values go
 * through WriteLine, which checks showLogs, while collections are first joined into the shared
 * buffer `sb` and then written by WriteCollection. Both paths meet in GetString, which decides
 * between text, caller and both. The caller tag is cut out of the compiler's function signature by
 * tracking template bracket depth.
 */
#include "game/framework/OvekLog.h"

#include "engine/core/Debug.h"
#include "game/framework/Math_Utilities.h"

namespace Ovek_Framework {

namespace {
// "Qualified::Class::Method" of a GCC/Clang function signature such as
// "void Ns::Class::Method(int) const" or "Ns::Class::Method()::<lambda()>".
std::string QualifiedFunctionName(std::string_view signature) {
  // Cut at the parameter list of the outermost function (the first '(' outside template brackets).
  int depth = 0;
  size_t end = signature.size();
  for (size_t i = 0; i < signature.size(); ++i) {
    char c = signature[i];
    if (c == '<') ++depth;
    if (c == '>') --depth;
    // Brackets are tracked so that a return type such as "std::function<void(int)>" does not end
    // the scan at its own parenthesis. For a lambda, the cut falls at the enclosing method's
    // parameter list. Without a parenthesis the whole signature is kept.
    if (c == '(' && depth == 0) {
      end = i;
      break;
    }
  }
  std::string_view head = signature.substr(0, end);
  // Drop the return type: the last blank outside template brackets.
  depth = 0;
  size_t start = 0;
  for (size_t i = 0; i < head.size(); ++i) {
    char c = head[i];
    if (c == '<') ++depth;
    if (c == '>') --depth;
    if (c == ' ' && depth == 0) start = i + 1;
  }
  return std::string(head.substr(start));
}

// Splits "A::B<C::D>::m" at the scope separators outside template brackets.
std::vector<std::string> ScopeParts(const std::string& name) {
  std::vector<std::string> parts;
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    if (c == '<') ++depth;
    if (c == '>') --depth;
    // Separators inside brackets stay with their part: "A::B<C::D>::m" splits into "A", "B<C::D>"
    // and "m".
    if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') {
      parts.push_back(name.substr(start, i - start));
      start = i + 2;
      ++i;
    }
  }
  parts.push_back(name.substr(start));
  return parts;
}

}  // namespace

std::string OvekLog::GetColour(const Color& colour) {
  auto channel = [](float value) {
    return static_cast<uint32_t>(Math_Utilities::TruncateToInt(value * 255.0f));
  };
  // Each channel in 0..1 gives two hex digits; 0.8 becomes 204, written as CC.
  return fmt::format("#{:02X}{:02X}{:02X}", channel(colour.r), channel(colour.g), channel(colour.b));
}

std::string OvekLog::GetDefaultColour() { return GetColour(Color(0.8f, 0.8f, 0.8f, 0.8f)); }

std::string OvekLog::GetCaller(std::source_location caller) {
  // The class is the scope right before the function's own name; a free function has none.
  std::string signature = caller.function_name();
  const std::string anonymous = "(anonymous namespace)::";
  // This must come before the parsing, because the marker's own "(" would be taken for the start
  // of the parameter list.
  for (size_t at; (at = signature.find(anonymous)) != std::string::npos;) signature.erase(at, anonymous.size());
  std::vector<std::string> parts = ScopeParts(QualifiedFunctionName(signature));
  if (parts.size() < 2) return "";
  std::string owner = parts[parts.size() - 2];
  // Template arguments are dropped, so "void Ns::Pool<int>::Get()" yields the owner "Pool<int>"
  // and then "Pool".
  if (size_t angle = owner.find('<'); angle != std::string::npos) owner.resize(angle);
  return owner;
}

std::string OvekLog::GetString(std::string_view text, std::string_view colorText,
                               std::string_view caller) {
  const std::string open = "<color=" + std::string(colorText) + ">";
  if (!text.empty()) {
    if (showCaller) return open + std::string(caller) + ": " + std::string(text) + "</color>";
    return open + std::string(text) + "</color>";
  }
  if (showCaller) return open + std::string(caller) + "</color>";
  // With neither text nor caller there is nothing to colour, so no empty tag pair is produced.
  return "";
}

std::string OvekLog::ColourText(const Color& colour) {
  // Alpha is part of the length, so opaque black (0, 0, 0, 1) has length 1 and keeps its own
  // colour; only a colour with all four channels near zero selects the default.
  const float lengthSquared =
      colour.r * colour.r + colour.g * colour.g + colour.b * colour.b + colour.a * colour.a;
  return lengthSquared < 1e-10f ? GetDefaultColour() : GetColour(colour);
}

void OvekLog::WriteLine(std::string_view text, std::string_view colorText,
                        const std::source_location& caller) {
  // Tested first, so the signature is not parsed for a line that will not be written.
  if (!showLogs) return;
  Debug::Log(GetString(text, colorText, showCaller ? GetCaller(caller) : ""));
}

void OvekLog::LogSingle(const std::string& text, const Color& colour,
                        const std::source_location& caller) {
  WriteLine(text, ColourText(colour), caller);
}

// Reads `sb`, so the caller must have filled it just before. An empty collection still writes a
// line, which is empty when showCaller is off.
void OvekLog::WriteCollection(const Color& colour, const std::source_location& caller) {
  Debug::Log(GetString(sb, ColourText(colour), showCaller ? GetCaller(caller) : ""));
}

}  // namespace Ovek_Framework
