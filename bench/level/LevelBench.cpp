// Level costs: the frame cost of level 1 while the player grinds through a layer (autopilot at the
// stick, median and worst of 1,000 frames), and the time to build a level scene, which is dominated
// by the block grid: one line-of-sight ray cast per cell and one block copy per placed cell.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "content/Autopilot.h"
#include "content/EconomyConfig.h"
#include "content/LevelData.h"
#include "content/LevelScene.h"
#include "content/Scenes.h"
#include "engine/core/Engine.h"
#include "game/crusher/ItemInteractionArea.h"
#include "game/crusher/Player.h"
#include "game/quarry/CurrentLevelController.h"
#include "tests/support/TestEngine.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = TestEngine::kFrame;

double Microseconds(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

void FrameCostWhileGrinding(benchmark::State& state) {
  constexpr int kFrames = 1000;
  std::vector<double> frames;
  frames.reserve(kFrames);
  for (auto _ : state) {
    state.PauseTiming();
    auto owned = std::make_unique<TestEngine>();
    TestEngine& test = *owned;
    Engine& engine = test.engine();
    RegisterScenes(engine);
    engine.scenes().LoadScene(1);
    test.StepFrames(2);
    Autopilot pilot(engine);
    // Drive in until the grinding area has a block to work on.
    const auto* area = engine.FindObjectOfType<Player>()->GetComponentInChildren<ItemInteractionArea>();
    test.StepUntil(
        [&] {
          pilot.Update();
          return !area->Objects().empty();
        },
        30.0f);
    frames.clear();
    state.ResumeTiming();
    for (int i = 0; i < kFrames; ++i) {
      const Clock::time_point start = Clock::now();
      pilot.Update();
      engine.Step(kFrame);
      frames.push_back(Microseconds(Clock::now() - start));
    }
    state.PauseTiming();
    const auto* level = engine.FindObjectOfType<CurrentLevelController>();
    state.counters["blocks_destroyed"] = level->currentLevelBlockCount;
    owned.reset();  // teardown is not part of a frame
    state.ResumeTiming();
  }
  std::sort(frames.begin(), frames.end());
  state.counters["median_us"] = frames[frames.size() / 2];
  state.counters["p99_us"] = frames[frames.size() * 99 / 100];
  state.counters["worst_us"] = frames.back();
}
BENCHMARK(FrameCostWhileGrinding)->Unit(benchmark::kMillisecond)->Iterations(3);

// Level 1 stretched to x * z cells and `layers` layers, its occluders left out beyond the grid.
LevelData StretchedLevel(int cells, int layers) {
  std::string error;
  LevelData level = *LoadLevelData("level_01.json", &error);
  level.xCells = level.zCells = cells;
  level.layers = layers;
  level.sniperPosition = {cells * 0.5f - 0.5f, 2.0f * cells, cells * 0.5f - 0.5f};
  return level;
}

void LevelBuild(benchmark::State& state) {
  const int cells = static_cast<int>(state.range(0));
  const int layers = static_cast<int>(state.range(1));
  const LevelData level = StretchedLevel(cells, layers);
  std::string error;
  const EconomyConfig economy = *LoadEconomyConfig(&error);
  int64_t blocks = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto owned = std::make_unique<TestEngine>();
    Engine& engine = owned->engine();
    engine.scenes().AddToBuildList("Level", [&level, &economy] { BuildLevelScene(level, economy); });
    engine.scenes().LoadScene(0);
    state.ResumeTiming();
    engine.Step(kFrame);  // the load runs at the end of this frame, the grid in the controller's creation
    state.PauseTiming();
    blocks = engine.FindObjectOfType<CurrentLevelController>()->GetTotalBlockCount();
    owned.reset();  // the scene's teardown is not part of its build
    state.ResumeTiming();
  }
  state.counters["blocks"] = static_cast<double>(blocks);
  state.counters["ray_casts"] = static_cast<double>(cells) * cells * layers;
}
BENCHMARK(LevelBuild)->Args({12, 3})->Args({24, 4})->Args({40, 8})->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
