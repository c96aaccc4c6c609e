/*
 * Passes each line to the current engine's log under the method's level; with no engine, lines
 * below Warning are dropped.
 */
#include "engine/core/Debug.h"

#include <cstdio>
#include <string>

#include "engine/core/Engine.h"

namespace {
void Write(LogLevel level, std::string_view text) {
  if (Engine* engine = Engine::TryCurrent()) {
    engine->log().Write(level, std::string(text));
  } else if (level >= LogLevel::Warning) {
    // The precision gives the length, because a string_view need not end in a null character.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
  }
}
}  // namespace

void Debug::LogDebug(std::string_view text) { Write(LogLevel::Debug, text); }
void Debug::Log(std::string_view text) { Write(LogLevel::Info, text); }
void Debug::LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
void Debug::LogError(std::string_view text) { Write(LogLevel::Error, text); }
