/*
 * Drives the engine frame by frame until a goal is reached, a signal arrives or the window closes.
 * In both loops the driver queues its input first and the engine then steps, so a frame sees the
 * input meant for it. RunGoalReached is asked after the step, and ExitStatus then turns the
 * monitor's win count into the process status. The signal flag is shared by both loops and is read
 * only between frames.
 */
#include "app/RunLoops.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include "app/KeyboardDriver.h"
#include "engine/platform/PlatformInput.h"
#include "engine/platform/RenderSystem.h"
#include "engine/platform/Window.h"
#include "engine/ui/EventSystem.h"

namespace {
// Written by the signal handler, which may touch little more than a lock-free atomic; printing or
// closing saves there would not be allowed.
std::atomic<bool> interrupted{false};

void OnSignal(int) { interrupted = true; }

// SIGINT and SIGTERM end the run between frames, so the summary is printed and every save is closed.
void CatchStopSignals() {
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
}

// Uses the steady clock, so a change of the system time cannot distort the result.
double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Only win goals can fail a run. With --levels 3 --seconds 60 and two wins when the time is up,
// the status is 1; with --seconds 60 alone it is 0.
int ExitStatus(const RunOptions& options, const RunMonitor& monitor) {
  if (options.untilWon && monitor.levelsWon() == 0) return 1;
  if (options.levels && monitor.levelsWon() < *options.levels) return 1;
  return 0;
}
}  // namespace

// The goals are alternatives: whichever is met first ends the run. With none given this stays
// false, and the run lasts until it is stopped from outside.
bool RunGoalReached(const RunOptions& options, const RunMonitor& monitor, const Engine& engine) {
  if (options.untilWon && monitor.levelsWon() >= 1) return true;
  if (options.levels && monitor.levelsWon() >= *options.levels) return true;
  if (options.seconds && engine.clock().time >= *options.seconds) return true;
  return false;
}

int RunHeadless(Engine& engine, RunMonitor& monitor, PlayerDriver* driver, const RunOptions& options) {
  constexpr float kFrame = 0.02f;
  CatchStopSignals();
  const auto start = std::chrono::steady_clock::now();
  double nextProgressLine = 1.0;
  while (!interrupted) {
    if (driver) driver->BeforeFrame();
    engine.Step(kFrame);
    if (engine.clock().time + 1e-9 >= nextProgressLine) {
      std::printf("%s\n", monitor.ProgressLine().c_str());
      // Output to a pipe or file is buffered in blocks, so the flush lets a reader follow the
      // progress live.
      std::fflush(stdout);
      // Advances from the previous mark, not from the current time, so a late line does not shift
      // the ones after it.
      nextProgressLine += 1.0;
    }
    if (RunGoalReached(options, monitor, engine)) break;
  }
  std::printf("%s\n", monitor.SummaryLine(SecondsSince(start)).c_str());
  std::fflush(stdout);
  return ExitStatus(options, monitor);
}

int RunWindowed(Engine& engine, RunMonitor& monitor, Window& window, PlayerDriver* autopilot,
                const RunOptions& options) {
  RenderSystem& renderer = engine.System<RenderSystem>();
  std::string error;
  if (!renderer.AttachWindow(window, &error)) {
    std::fprintf(stderr, "strata: cannot draw in the window: %s\n", error.c_str());
    return 2;
  }
  KeyboardDriver keyboard(engine, window);
  // An autopilot replaces the keyboard; the two never drive the same run.
  PlayerDriver* driver = autopilot ? autopilot : &keyboard;
  CatchStopSignals();
  const bool screenshot = options.screenshot.has_value();
  auto last = std::chrono::steady_clock::now();
  int status = 0;
  while (!interrupted && !window.shouldClose()) {
    PumpWindowInput(window, engine.System<EventSystem>());
    const auto now = std::chrono::steady_clock::now();
    // Screenshots step fixed frames so that the picture does not depend on the machine's speed.
    float dt = screenshot ? 0.02f : static_cast<float>(std::chrono::duration<double>(now - last).count());
    // Updated before the pause check, so paused time is not handed to the engine on resuming.
    last = now;
    // Caps the step after a stall: a frame that took 2 s advances the game by 0.1 s only.
    dt = std::min(dt, 0.1f);
    if (window.paused() && !screenshot) {
      renderer.RenderFrame();
      renderer.Present();
      // No game step runs while paused, so the sleep keeps redrawing to about 60 times a second
      // and spares the CPU.
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
      continue;
    }
    driver->BeforeFrame();
    engine.Step(dt);
    if (screenshot && engine.clock().time >= 1.0) {
      if (!renderer.Capture().WritePng(*options.screenshot, &error)) {
        std::fprintf(stderr, "strata: %s\n", error.c_str());
        return 2;
      }
      return 0;
    }
    if (RunGoalReached(options, monitor, engine)) {
      status = ExitStatus(options, monitor);
      break;
    }
  }
  return status;
}
