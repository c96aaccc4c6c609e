#pragma once
// The two ways a run steps the engine: headless with fixed frames as fast as possible, or in a window
// with measured frames, rendering and input.

#include <memory>

#include "app/CommandLine.h"
#include "app/PlayerDriver.h"
#include "app/RunMonitor.h"
#include "engine/core/Engine.h"

class Window;

// Whether the run has reached what the options asked for (a win, K wins, S seconds).
bool RunGoalReached(const RunOptions& options, const RunMonitor& monitor, const Engine& engine);

// Fixed 0.02 s frames; a progress line per second of game time and the summary line at the end.
// Returns the exit status.
int RunHeadless(Engine& engine, RunMonitor& monitor, PlayerDriver* driver, const RunOptions& options);

// Frames of measured time in `window`. With a screenshot path, writes the first settled frame (after
// one second of game time) and ends. Returns the exit status.
int RunWindowed(Engine& engine, RunMonitor& monitor, Window& window, PlayerDriver* autopilot,
                const RunOptions& options);
