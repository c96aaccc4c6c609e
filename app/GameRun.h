#pragma once
// Runs the game as the options say: prepares the data directory, starts the engine and steps it.

#include "app/CommandLine.h"

int RunGame(const RunOptions& options);
