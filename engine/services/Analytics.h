#pragma once
// Progression events, kept in memory and appended to a JSON-lines file:
//   {"status":"start","name":"Level_1","time":"2024-05-01T12:34:56.789Z"}

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Log;

enum class ProgressionStatus { Start, Complete, Fail };

// "start", "complete", "fail".
std::string_view ProgressionStatusName(ProgressionStatus status);

struct AnalyticsEvent {
    ProgressionStatus status;
    std::string name;
    std::string time;  // ISO-8601 UTC
};

class Analytics {
public:
    // No file keeps events in memory only; so does a file that cannot be written (with one error line).
    Analytics(std::optional<std::filesystem::path> file, Log& log);

    void ProgressionEvent(ProgressionStatus status, std::string name);
    const std::vector<AnalyticsEvent>& events() const { return events_; }

    // True while events still reach the file.
    bool isWritingFile() const { return file_.is_open(); }

private:
    void Append(const AnalyticsEvent& event);

    Log& log_;
    std::filesystem::path path_;
    std::ofstream file_;
    std::vector<AnalyticsEvent> events_;
};
