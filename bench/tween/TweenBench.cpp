// Tween load: the frame cost of the game's tween budget (350 tweens and 50 sequences running at
// once) and the cost of making and ending tweens from warm pools. The alloc counters count heap
// allocations, so pool misses show.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "bench/support/AllocationCounter.h"
#include "tests/support/TestEngine.h"

namespace {
constexpr int kTweens = 350;
constexpr int kSequences = 50;
constexpr int kPerSequence = 3;

// 200 free tweens of every kind the game uses and 50 sequences of 3, all looping for ever, so
// every frame has the full budget running.
struct TweenScene {
  TestEngine test;
  std::vector<float> gauges = std::vector<float>(kTweens, 0.0f);

  TweenScene() {
    Engine& engine = test.engine();
    Tweens::SetCapacity(kTweens, kSequences);
    const int loose = kTweens - kSequences * kPerSequence;
    for (int i = 0; i < loose; ++i) {
      Transform& t = engine.CreateObject("Tweened").transform();
      t.SetPosition(Vector3(static_cast<float>(i), 0, 0));
      const float d = 0.5f + 0.01f * static_cast<float>(i % 50);
      Tween tween;
      switch (i % 5) {
        case 0: tween = DoMove(t, Vector3(0, 3, 1), d); break;
        case 1: tween = DoScale(t, 1.5f, d).SetEase(Ease::OutBack); break;
        case 2: tween = DoRotate(t, Vector3(0, 180, 0), d); break;
        case 3: tween = DoJump(t, Vector3(2, 0, 2), 1.0f, 2, d); break;
        default: {
          float* gauge = &gauges[static_cast<size_t>(i)];
          tween = Tweens::To([gauge] { return *gauge; }, [gauge](float v) { *gauge = v; }, 1.0f, d)
                      .SetTarget(t);
        }
      }
      tween.SetLoops(kInfiniteLoops, LoopType::Yoyo);
    }
    for (int i = 0; i < kSequences; ++i) {
      Transform& t = engine.CreateObject("Sequenced").transform();
      Tweens::Sequence()
          .Append(DoMoveY(t, 2.0f, 0.3f))
          .Join(DoScale(t, 1.2f, 0.2f))
          .AppendInterval(0.1f)
          .Append(DoLocalRotate(t, Vector3(0, 90, 0), 0.3f))
          .AppendCallback([] {})
          .SetLoops(kInfiniteLoops, LoopType::Yoyo);
    }
    engine.Step(TestEngine::kFrame);  // every tween has started
  }
};

void BM_TweenFrame350Tweens50Sequences(benchmark::State& state) {
  TweenScene scene;
  TweenManager& manager = scene.test.engine().System<TweenManager>();
  const long before = AllocationCount();
  for (auto _ : state) manager.OnAfterUpdate();
  state.counters["allocs/frame"] = benchmark::Counter(
      static_cast<double>(AllocationCount() - before), benchmark::Counter::kAvgIterations);
  state.counters["playing"] = Tweens::TotalPlaying();
}
BENCHMARK(BM_TweenFrame350Tweens50Sequences)->Unit(benchmark::kMicrosecond);

// The same load inside whole engine frames (clock, fixed steps, phases) for comparison.
void BM_EngineFrameWithTweenLoad(benchmark::State& state) {
  TweenScene scene;
  Engine& engine = scene.test.engine();
  for (auto _ : state) engine.Step(TestEngine::kFrame);
}
BENCHMARK(BM_EngineFrameWithTweenLoad)->Unit(benchmark::kMicrosecond);

// Making a move tween and ending it at the next tween pass, from warm pools.
void BM_TweenMakeAndFinish(benchmark::State& state) {
  TestEngine test;
  Engine& engine = test.engine();
  Tweens::SetCapacity(kTweens, kSequences);
  TweenManager& manager = engine.System<TweenManager>();
  Transform& t = engine.CreateObject("Tweened").transform();
  constexpr int kBatch = 100;
  long made = 0;
  const long before = AllocationCount();
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) DoMove(t, Vector3(1, 2, 3), 0.5f).SetEase(Ease::OutBack).Kill();
    manager.OnAfterUpdate();  // returns them to the pool
    made += kBatch;
  }
  state.counters["allocs/tween"] =
      benchmark::Counter(static_cast<double>(AllocationCount() - before) / static_cast<double>(made));
  state.SetItemsProcessed(made);
}
BENCHMARK(BM_TweenMakeAndFinish)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
