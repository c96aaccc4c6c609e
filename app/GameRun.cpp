/*
 * Takes a run from parsed options to its exit status. Conditions that would spoil the run are
 * checked first: the data directory, the screenshot path and the presence of a display. Then the
 * engine is built, the scenes are registered, the monitor is attached and the first scene is
 * requested. Control ends in RunHeadless or RunWindowed, whose status is returned. Status 2
 * reports an unusable path or window, and 1 reports that no scene could be built.
 */
#include "app/GameRun.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "app/AutopilotDriver.h"
#include "app/RunLoops.h"
#include "app/RunMonitor.h"
#include "content/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/platform/Window.h"
#include "engine/services/DataDir.h"
#include "engine/services/Prefs.h"

namespace {
// A variable that is set but empty counts as missing. SDL_VIDEODRIVER counts as a display because
// the user has then picked a video driver.
bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

// A screenshot path must be writable before the run starts, not after a second of play.
std::optional<std::string> CheckScreenshotPath(const std::filesystem::path& path) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return "screenshot path " + path.string() + " is a directory";
  const bool existed = std::filesystem::exists(path, ec);
  // Append mode creates a missing file but leaves the content of an existing one alone, so a probe
  // does not destroy an earlier picture.
  std::ofstream probe(path, std::ios::app | std::ios::binary);
  if (!probe) return "cannot write screenshot " + path.string();
  probe.close();
  // Removes the empty file only if the probe itself made it.
  if (!existed) std::filesystem::remove(path, ec);
  return std::nullopt;
}
}  // namespace

int RunGame(const RunOptions& options) {
  const std::filesystem::path dataDir = ResolveDataDir(options.dataDir);
  if (auto error = PrepareDataDir(dataDir)) {
    std::fprintf(stderr, "strata: %s\n", error->c_str());
    return 2;
  }
  if (options.screenshot) {
    if (auto error = CheckScreenshotPath(*options.screenshot)) {
      std::fprintf(stderr, "strata: %s\n", error->c_str());
      return 2;
    }
  }

  // A screenshot needs a renderer, so it overrides --headless.
  bool headless = options.headless && !options.screenshot;
  if (!headless && !HasDisplay()) {
    if (options.screenshot) {
      setenv("SDL_VIDEODRIVER", "offscreen", 1);  // screenshots render without a display
    } else {
      std::fprintf(stderr, "strata: no display found; running headless\n");
      headless = true;
    }
  }

  EngineOptions engineOptions;
  engineOptions.dataDir = dataDir;
  engineOptions.consoleLevel = options.logLevel;
  // The cast keeps the random device's bits, so a drawn seed may be negative.
  engineOptions.randomSeed = options.seedGiven ? options.seed : static_cast<int>(std::random_device{}());
  Engine engine(engineOptions);
  // Saved values have to go before the first scene is loaded, or that scene could start from the
  // old save.
  if (options.fresh) engine.prefs().DeleteAll();

  RegisterScenes(engine);
  if (engine.scenes().sceneCountInBuildSettings() == 0) {
    std::fprintf(stderr, "strata: no scenes could be built (see %s)\n",
                 (dataDir / kLogFileName).string().c_str());
    return 1;
  }
  // Subscribes to scene loads, so it has to exist before the first LoadScene. It is declared after
  // the engine and therefore destroyed before it, which its destructor relies on.
  RunMonitor monitor(engine);
  engine.scenes().LoadScene(0);

  std::unique_ptr<PlayerDriver> autopilot = options.autoplay ? MakeAutopilot(engine) : nullptr;
  if (headless) return RunHeadless(engine, monitor, autopilot.get(), options);

  WindowOptions windowOptions;
  Window::OpenResult opened = Window::Open(windowOptions);
  if (!opened.window) {
    if (options.screenshot) {
      std::fprintf(stderr, "strata: cannot open a window for the screenshot: %s\n", opened.error.c_str());
      return 2;
    }
    // Without a window an ordinary run still goes on headless; only a screenshot has to give up.
    std::fprintf(stderr, "strata: cannot open a window (%s); running headless\n", opened.error.c_str());
    return RunHeadless(engine, monitor, autopilot.get(), options);
  }
  return RunWindowed(engine, monitor, *opened.window, autopilot.get(), options);
}
