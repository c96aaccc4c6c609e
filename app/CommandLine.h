#pragma once
// The strata command line: what a run should do, parsed and checked before anything starts.

#include <optional>
#include <string>
#include <variant>

#include "engine/services/Log.h"

struct RunOptions {
  bool headless = false;
  bool autoplay = false;
  bool fresh = false;
  bool untilWon = false;
  int seed = 0;
  bool seedGiven = false;
  std::optional<std::string> dataDir;
  std::optional<int> levels;
  std::optional<double> seconds;
  std::optional<std::string> screenshot;
  LogLevel logLevel = LogLevel::Warning;
};

// What parsing decided: run with options, or stop at once with an exit status (after --help,
// --version or a bad option; `message` goes to stdout for status 0, else to stderr).
struct ParseOutcome {
  std::optional<RunOptions> options;
  int exitStatus = 0;
  std::string message;
};

ParseOutcome ParseCommandLine(int argc, char** argv);
