#pragma once
// Log lines go to any number of sinks; each sink decides what it keeps and where it goes.
// Used from the engine's main thread; neither the log nor the sinks lock.

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Debug, Info, Warning, Error };

// "debug", "info", "warning", "error".
std::string_view LogLevelName(LogLevel level);
// Accepts the names above (any letter case); anything else is nullopt.
std::optional<LogLevel> ParseLogLevel(std::string_view text);

struct LogEntry {
    LogLevel level;
    std::string text;
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

// Warnings and errors to stderr, lower levels to stdout, each line prefixed with its level.
class ConsoleLogSink : public LogSink {
public:
    explicit ConsoleLogSink(LogLevel minimum = LogLevel::Warning);
    void Write(const LogEntry& entry) override;

private:
    LogLevel minimum_;
};

// Appends "<UTC timestamp> <level>: <text>" lines, flushed one by one so that a crash keeps them.
// A file that cannot be opened or written makes the sink inert; that is reported once on stderr.
class FileLogSink : public LogSink {
public:
    explicit FileLogSink(const std::filesystem::path& path, LogLevel minimum = LogLevel::Debug);
    void Write(const LogEntry& entry) override;
    bool isOpen() const { return file_.is_open(); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    LogLevel minimum_;
    std::ofstream file_;
};

// Keeps every entry, for tests.
class CaptureLogSink : public LogSink {
public:
    void Write(const LogEntry& entry) override;
    const std::vector<LogEntry>& entries() const { return entries_; }
    bool Contains(std::string_view text) const;           // some entry's text is exactly `text`
    bool ContainsSubstring(std::string_view text) const;  // some entry's text contains `text`
    std::size_t Count(LogLevel level) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
};

class Log {
public:
    void AddSink(std::shared_ptr<LogSink> sink);
    void RemoveSink(const std::shared_ptr<LogSink>& sink);

    void Write(LogLevel level, std::string text);
    void Debug(std::string text) { Write(LogLevel::Debug, std::move(text)); }
    void Info(std::string text) { Write(LogLevel::Info, std::move(text)); }
    void Warning(std::string text) { Write(LogLevel::Warning, std::move(text)); }
    void Error(std::string text) { Write(LogLevel::Error, std::move(text)); }

private:
    std::vector<std::shared_ptr<LogSink>> sinks_;
};
