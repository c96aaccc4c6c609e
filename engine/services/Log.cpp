/*
 * Turns log levels into names and back, and hands each entry to the attached sinks in the order
 * they were added, with no filtering by level.
 */
#include "engine/services/Log.h"

#include <algorithm>
#include <cctype>

std::string_view LogLevelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "unknown";
}

std::optional<LogLevel> ParseLogLevel(std::string_view text)
{
    for (LogLevel level : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error}) {
        const std::string_view name = LogLevelName(level);
        // Compares whole names, ignoring the case of the input: "WARNING" matches, "warn" does
        // not.
        const bool same = std::equal(text.begin(), text.end(), name.begin(), name.end(), [](char a, char b) {
            // The cast is needed because tolower is undefined for negative char values.
            return std::tolower(static_cast<unsigned char>(a)) == b;
        });
        if (same) return level;
    }
    return std::nullopt;
}

void Log::AddSink(std::shared_ptr<LogSink> sink)
{
    if (sink) sinks_.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink)
{
    // Removes every occurrence, so a sink added twice is gone after one call.
    std::erase(sinks_, sink);
}

void Log::Write(LogLevel level, std::string text)
{
    const LogEntry entry{level, std::move(text)};
    // A sink may add or remove sinks while it writes; iterate over the list as it was.
    const auto sinks = sinks_;
    // The copied pointers also keep a sink alive if it is removed during the loop.
    for (const auto& sink : sinks) sink->Write(entry);
}
