// One physics step of a quarry: static blocks, 300 gems and 8 triggers moved by code. The static
// block count varies (1,000 / 10,000 / 40,000): idle static colliders should cost next to nothing,
// so 40,000 blocks should step within twice the time of 1,000. "settled" lets the gems fall asleep
// on the blocks; "active" relaunches them whenever they come to rest.

#include <benchmark/benchmark.h>

#include "bench/physics/QuarryScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/TestEngine.h"

namespace {

constexpr int kGems = 300;
constexpr int kTriggers = 8;
constexpr float kGemArea = 12.0f;

void BM_PhysicsStep(benchmark::State& state) {
  const int blocks = static_cast<int>(state.range(0));
  const bool active = state.range(1) != 0;
  TestEngine test;
  Engine& engine = test.engine();
  quarry::BuildBlocks(engine, blocks);
  quarry::DropGems(engine, kGems, kGemArea, active);
  quarry::AddSweepers(engine, kTriggers, kGemArea);
  test.StepSeconds(active ? 2.0f : 6.0f);                // landed (and, when settled, asleep)
  for (auto _ : state) engine.Step(TestEngine::kFrame);  // one physics step per frame
  state.SetLabel(active ? "active" : "settled");
  int awake = 0;
  for (Rigidbody* gem : engine.FindObjectsOfType<Rigidbody>()) awake += !gem->IsSleeping();
  state.counters["awake"] = awake;
}

}  // namespace

BENCHMARK(BM_PhysicsStep)
    ->ArgsProduct({{1000, 10000, 40000}, {0, 1}})
    ->ArgNames({"blocks", "active"})
    ->Unit(benchmark::kMicrosecond);
