/*
 * Parses JSON from text or a whole file, returning nullopt on failure instead of throwing parse
 * errors. ParseJson drops the reason, while LoadJsonFile lets the parser throw internally so it
 * can report the byte position.
 */
#include "engine/services/Json.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

std::optional<nlohmann::ordered_json> ParseJson(std::string_view text)
{
    auto json = nlohmann::ordered_json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    // The text "null" is valid JSON and is returned as a value, not as nullopt.
    if (json.is_discarded()) return std::nullopt;
    return json;
}

namespace {

// nlohmann's message without its "[json.exception...] parse error at line L, column C: " lead-in.
std::string ParseErrorDetail(const nlohmann::ordered_json::parse_error& e)
{
    const std::string what = e.what();
    // The space matters: the lead-in's "parse_error" has an underscore and does not match.
    const auto lead = what.find("parse error");
    const auto colon = lead == std::string::npos ? std::string::npos : what.find(": ", lead);
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

}  // namespace

std::optional<nlohmann::ordered_json> LoadJsonFile(const std::filesystem::path& path, std::string* error)
{
    const auto fail = [&](std::string message) -> std::optional<nlohmann::ordered_json> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };

    std::error_code ec;
    // On Linux a directory can open as a stream and fail only on reading, so it is caught first.
    if (std::filesystem::is_directory(path, ec))
        return fail(fmt::format("cannot open {}: is a directory", path.string()));
    // Cleared so that a stale code from an earlier call is not reported as the reason.
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        const int reason = errno;
        return fail(fmt::format("cannot open {}: {}", path.string(), reason ? std::strerror(reason) : "unknown error"));
    }
    std::ostringstream content;
    content << file.rdbuf();
    // An empty file passes this check and is reported as a parse error below.
    if (file.bad()) return fail(fmt::format("cannot read {}", path.string()));

    const std::string text = std::move(content).str();
    try {
        return nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::ordered_json::parse_error& e) {
        return fail(fmt::format("{}: parse error at byte {}: {}", path.string(), e.byte, ParseErrorDetail(e)));
    }
}
