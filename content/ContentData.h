#pragma once
// Where the game's data files live, and reading them. The directory is $STRATA_CONTENT_DIR when
// set, else content/data of the source tree this build came from.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

inline constexpr std::string_view kContentDirVariable = "STRATA_CONTENT_DIR";

std::filesystem::path ContentDataDir();

// The JSON of `relativePath` inside ContentDataDir(); nullopt with `error` naming the file and what
// is wrong (missing, unreadable, not JSON). Never throws.
std::optional<nlohmann::ordered_json> LoadContentJson(std::string_view relativePath, std::string* error = nullptr);
