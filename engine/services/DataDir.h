#pragma once
// Where the game keeps its files (preferences, log, analytics).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

inline constexpr std::string_view kPrefsFileName = "prefs.sqlite3";
inline constexpr std::string_view kLogFileName = "strata.log";
inline constexpr std::string_view kAnalyticsFileName = "analytics.jsonl";

// The first of: the --data-dir value, $STRATA_DATA_DIR, $XDG_DATA_HOME/strata (absolute only),
// $HOME/.local/share/strata, and ".strata" in the current directory when HOME is unset. Empty values
// count as unset.
std::filesystem::path ResolveDataDir(const std::optional<std::string>& commandLineValue);

// Creates the directory (with parents) and checks that files can be created in it. Returns a one-line
// error message, or nullopt when the directory is ready.
std::optional<std::string> PrepareDataDir(const std::filesystem::path& dir);
