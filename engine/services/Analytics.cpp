/*
 * Records progression events in memory and mirrors each one as a JSON line in an append-only file.
 * The constructor opens the file once; from then on the open stream itself is the sign that
 * writing still works. A failed open or write logs one error and leaves the stream closed, after
 * which events go to memory alone.
 */
#include "engine/services/Analytics.h"

#include <cerrno>
#include <cstring>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/services/Log.h"
#include "engine/services/Timestamp.h"

namespace {

// True when the file exists, is not empty and its last byte is not a newline: a line cut short,
// for example by a crash, that the next event must not be glued onto.
bool EndsInsideLine(const std::filesystem::path& path)
{
    // Opening at the end makes tellg give the file size; a missing file fails the stream check.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in || in.tellg() <= 0) return false;
    in.seekg(-1, std::ios::end);
    char last = '\n';
    in.get(last);
    return in && last != '\n';
}

}  // namespace

std::string_view ProgressionStatusName(ProgressionStatus status)
{
    switch (status) {
    case ProgressionStatus::Start: return "start";
    case ProgressionStatus::Complete: return "complete";
    case ProgressionStatus::Fail: return "fail";
    }
    return "unknown";
}

Analytics::Analytics(std::optional<std::filesystem::path> file, Log& log) : log_(log)
{
    if (!file) return;
    path_ = std::move(*file);
    // Checked before the append stream opens, while the file's last byte is still the one left by
    // an earlier writer.
    const bool repairLine = EndsInsideLine(path_);
    errno = 0;
    file_.open(path_, std::ios::out | std::ios::app | std::ios::binary);
    if (!file_.is_open()) {
        const int reason = errno;
        log_.Error(fmt::format("cannot open analytics file {}: {}; events are kept in memory only", path_.string(),
                               reason ? std::strerror(reason) : "unknown error"));
        return;
    }
    if (repairLine) file_ << '\n';
}

void Analytics::ProgressionEvent(ProgressionStatus status, std::string name)
{
    // Stored first, so the event survives in memory even if the write fails.
    events_.push_back({status, std::move(name), IsoUtcTimestamp()});
    if (file_.is_open()) Append(events_.back());
}

void Analytics::Append(const AnalyticsEvent& event)
{
    nlohmann::ordered_json line;
    line["status"] = ProgressionStatusName(event.status);
    line["name"] = event.name;
    line["time"] = event.time;
    // The replace handler keeps a name with invalid UTF-8 from throwing.
    file_ << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    // Flushing makes a write error show up now, with this event, not at a later one.
    file_.flush();
    if (!file_) {
        log_.Error(fmt::format("cannot write analytics file {}; events are kept in memory only", path_.string()));
        file_.close();
    }
}
