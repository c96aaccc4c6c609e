#pragma once
// The current wall-clock time as text, for log lines, event records and file names.

#include <chrono>
#include <string>

// ISO-8601 UTC with milliseconds: "2024-05-01T12:34:56.789Z".
std::string IsoUtcTimestamp(std::chrono::system_clock::time_point when = std::chrono::system_clock::now());

// Local time, safe in file names: "20240501-123456".
std::string FileNameTimestamp(std::chrono::system_clock::time_point when = std::chrono::system_clock::now());
