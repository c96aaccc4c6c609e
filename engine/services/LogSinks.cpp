/*
 * Filters log entries by level and writes them as text lines to the console or a file, or collects
 * them in memory. Filtering relies on LogLevel being declared from least to most severe. The file
 * sink's open stream doubles as its on/off state: once it is closed, later writes return at once.
 */
#include "engine/services/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fmt/format.h>

#include "engine/services/Timestamp.h"

ConsoleLogSink::ConsoleLogSink(LogLevel minimum) : minimum_(minimum) {}

void ConsoleLogSink::Write(const LogEntry& entry)
{
    if (entry.level < minimum_) return;
    std::FILE* stream = entry.level >= LogLevel::Warning ? stderr : stdout;
    fmt::print(stream, "{}: {}\n", LogLevelName(entry.level), entry.text);
    std::fflush(stream);
}

FileLogSink::FileLogSink(const std::filesystem::path& path, LogLevel minimum) : path_(path), minimum_(minimum)
{
    // Opening a stream need not set errno, so a stale value is cleared first and 0 is reported as
    // unknown.
    errno = 0;
    file_.open(path_, std::ios::out | std::ios::app);
    if (!file_.is_open()) {
        const int error = errno;
        fmt::print(stderr, "error: cannot open log file {}: {}\n", path_.string(),
                   error != 0 ? std::strerror(error) : "unknown error");
    }
}

void FileLogSink::Write(const LogEntry& entry)
{
    if (!file_.is_open() || entry.level < minimum_) return;
    file_ << IsoUtcTimestamp() << ' ' << LogLevelName(entry.level) << ": " << entry.text << '\n';
    // Disk errors may surface only when the buffer is flushed, so the stream is tested after this;
    // closing it then keeps the message from repeating.
    file_.flush();
    if (!file_) {
        fmt::print(stderr, "error: cannot write log file {}; file logging stops\n", path_.string());
        file_.close();
    }
}

void CaptureLogSink::Write(const LogEntry& entry)
{
    entries_.push_back(entry);
}

bool CaptureLogSink::Contains(std::string_view text) const
{
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.text == text; });
}

bool CaptureLogSink::ContainsSubstring(std::string_view text) const
{
    // An empty search text matches any entry, since find returns 0 for it.
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& e) { return e.text.find(text) != std::string::npos; });
}

std::size_t CaptureLogSink::Count(LogLevel level) const
{
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.level == level; }));
}
