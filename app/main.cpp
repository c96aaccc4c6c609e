// strata: the game's executable.

#include <cstdio>

#include "app/CommandLine.h"
#include "app/GameRun.h"

// Either prints the parser's message and returns its status, or runs the game and returns that
// status.
int main(int argc, char** argv) {
  ParseOutcome parsed = ParseCommandLine(argc, argv);
  if (!parsed.options) {
    std::fputs(parsed.message.c_str(), parsed.exitStatus == 0 ? stdout : stderr);
    return parsed.exitStatus;
  }
  return RunGame(*parsed.options);
}
