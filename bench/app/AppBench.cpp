// Whole-game costs on level 1 from a fresh save, set up as the game's command line does (scenes
// registered, the first scene loaded, the autopilot at the stick):
// - headless speed: game seconds simulated per second of CPU time (and of wall time) over a full
//   win of the level;
// - rendering: frames per second of the offscreen OpenGL renderer at 540 x 960 (llvmpipe without a
//   GPU) while the autopilot plays, each frame stepped and drawn.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

#include "app/RunMonitor.h"
#include "bench/support/OffscreenRig.h"
#include "content/Autopilot.h"
#include "content/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/platform/RenderSystem.h"
#include "engine/platform/Window.h"
#include "tests/support/TestEngine.h"

namespace {

constexpr float kFrame = TestEngine::kFrame;
constexpr double kWinLimitSeconds = 1800.0;  // game time after which a run that never won gives up

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The first scene of the build list loaded and the autopilot created, as a run of the game starts.
void StartGame(Engine& engine) {
  RegisterScenes(engine);
  engine.scenes().LoadScene(0);
}

void HeadlessWinOfLevelOne(benchmark::State& state) {
  double gameSeconds = 0, cpuSeconds = 0, wallSeconds = 0;
  int won = 0;
  for (auto _ : state) {
    state.PauseTiming();
    TestEngine test;  // a fresh data directory: a fresh save
    Engine& engine = test.engine();
    StartGame(engine);
    {
      RunMonitor monitor(engine);
      Autopilot pilot(engine);
      state.ResumeTiming();
      const double cpuStart = ProcessCpuSeconds();
      const double wallStart = WallSeconds();
      while (monitor.levelsWon() == 0 && engine.clock().time < kWinLimitSeconds) {
        pilot.Update();
        engine.Step(kFrame);
      }
      cpuSeconds += ProcessCpuSeconds() - cpuStart;
      wallSeconds += WallSeconds() - wallStart;
      gameSeconds += engine.clock().time;
      won += monitor.levelsWon() > 0 ? 1 : 0;
      state.PauseTiming();
    }
    test.Shutdown();  // teardown is not part of the run
    state.ResumeTiming();
  }
  if (won < state.iterations()) state.SkipWithError("the autopilot did not win level 1 in time");
  state.counters["game_seconds"] = gameSeconds / static_cast<double>(state.iterations());
  state.counters["game_s_per_cpu_s"] = gameSeconds / cpuSeconds;
  state.counters["game_s_per_wall_s"] = gameSeconds / wallSeconds;
}
BENCHMARK(HeadlessWinOfLevelOne)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

void OffscreenFramesOfLevelOne(benchmark::State& state) {
  WindowOptions options;
  options.width = 540;
  options.height = 960;
  OffscreenRig rig(options);
  if (!rig.ready()) {
    state.SkipWithError(rig.error.c_str());
    return;
  }
  Engine& engine = rig.engine();
  RenderSystem& renderer = *rig.renderer;
  StartGame(engine);
  Autopilot pilot(engine);
  // Past the scene load, the first uploads and the drive onto the quarry.
  for (int i = 0; i < 150; ++i) {
    pilot.Update();
    engine.Step(kFrame);
  }
  glFinish();
  for (auto _ : state) {
    pilot.Update();
    engine.Step(kFrame);  // draws and presents the frame
    glFinish();
  }
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["instances"] = renderer.stats().meshInstances;
}
BENCHMARK(OffscreenFramesOfLevelOne)->Unit(benchmark::kMillisecond)->MinTime(5.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
