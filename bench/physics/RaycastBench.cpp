// Ray casts through Physics::Raycast next to raw Bullet rayTest on the same world of 10,000 static
// blocks and the same rays. The ratio benchmark times both over the same ray set in turn and
// reports engine time / Bullet time (goal: at most 1.3). "allocs" counts heap allocations per
// query.

#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

#include "bench/physics/QuarryScene.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "bench/support/AllocationCounter.h"
#include "tests/support/TestEngine.h"

namespace {

constexpr int kBlocks = 10000;
// Longer than any path to the pit: the steepest slant meets y = 0 after about 8.7 units.
constexpr float kReach = 100.0f;

struct Ray {
  Vector3 origin;
  Vector3 direction;  // unit
};

// The world and 1024 rays from above the pit, slanting down into it.
struct RayWorld {
  // With 10,000 blocks in 4 layers, side is sqrt(2500) = 50, so rays start at x and z between -25
  // and 25. The origins are 5 above the top layer, and a ray can drift up to 5 units along each
  // axis before it reaches y = 0. Some rays that start near the edge therefore pass beside the pit
  // and miss.
  RayWorld() {
    const int side = quarry::BuildBlocks(test.engine(), kBlocks);
    test.StepFrames(2);
    std::mt19937 random(3);
    std::uniform_real_distribution<float> across(-side * 0.5f, side * 0.5f);
    std::uniform_real_distribution<float> slant(-1.0f, 1.0f);
    for (int i = 0; i < 1024; ++i) {
      // Normalizing makes kReach a true distance, whatever the slant.
      rays.push_back({{across(random), 5.0f, across(random)},
                      Vector3(slant(random), -1.0f, slant(random)).normalized()});
    }
  }
  btCollisionWorld& bullet() { return test.engine().System<PhysicsWorld>().bulletWorld(); }

  TestEngine test;
  std::vector<Ray> rays;
};

// Built on the first call and then shared by the benchmarks, so all of them query the same blocks
// and rays. Callers fetch it before their timed loop, which keeps the construction out of the
// results.
RayWorld& World() {
  static RayWorld world;
  return world;
}

bool EngineCast(const Ray& ray, RaycastHit& hit) {
  return Physics::Raycast(ray.origin, ray.direction, hit, kReach);
}

// Bullet wants two end points, so the direction is scaled by kReach to cover the same segment as
// EngineCast. The point is meaningful only when the function returns true.
bool BulletCast(btCollisionWorld& world, const Ray& ray, btVector3& point) {
  const btVector3 from(ray.origin.x, ray.origin.y, ray.origin.z);
  const btVector3 to = from + btVector3(ray.direction.x, ray.direction.y, ray.direction.z) * kReach;
  // Keeps only the nearest hit along the segment.
  btCollisionWorld::ClosestRayResultCallback callback(from, to);
  world.rayTest(from, to, callback);
  point = callback.m_hitPointWorld;
  return callback.hasHit();
}

void BM_RaycastEngine(benchmark::State& state) {
  RayWorld& world = World();
  size_t i = 0;
  int hits = 0;
  // Read after World(), so the allocations made while building the scene are not counted.
  const long before = AllocationCount();
  for (auto _ : state) {
    RaycastHit hit;
    // Masking with 1023 wraps the index round the 1024 rays; it works because that count is a
    // power of two, and a different number of rays needs a different mask.
    hits += EngineCast(world.rays[i++ & 1023], hit);
    benchmark::DoNotOptimize(hit);
  }
  // kAvgIterations divides the total by the number of iterations, so 500 allocations over 1,000
  // queries show as 0.5.
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(AllocationCount() - before),
                                                benchmark::Counter::kAvgIterations);
  state.counters["hit%"] = 100.0 * hits / static_cast<double>(state.iterations());
}

void BM_RaycastBullet(benchmark::State& state) {
  RayWorld& world = World();
  btCollisionWorld& bullet = world.bullet();
  size_t i = 0;
  int hits = 0;
  for (auto _ : state) {
    btVector3 point;
    hits += BulletCast(bullet, world.rays[i++ & 1023], point);
    benchmark::DoNotOptimize(point);
  }
  state.counters["hit%"] = 100.0 * hits / static_cast<double>(state.iterations());
}

// Casts the whole ray set through the engine and then through Bullet in every iteration, so slow
// changes in machine speed affect both sides alike. The clock is read only around each batch of
// 1,024 rays, which makes its own cost negligible.
void BM_RaycastOverheadRatio(benchmark::State& state) {
  RayWorld& world = World();
  btCollisionWorld& bullet = world.bullet();
  using Clock = std::chrono::steady_clock;
  Clock::duration engineTime{}, bulletTime{};
  for (auto _ : state) {
    const auto start = Clock::now();
    for (const Ray& ray : world.rays) {
      RaycastHit hit;
      benchmark::DoNotOptimize(EngineCast(ray, hit));
    }
    const auto middle = Clock::now();
    for (const Ray& ray : world.rays) {
      btVector3 point;
      benchmark::DoNotOptimize(BulletCast(bullet, ray, point));
    }
    const auto end = Clock::now();
    engineTime += middle - start;
    bulletTime += end - middle;
  }
  // Divides the summed times instead of averaging the ratios of single iterations. Engine 13 ms
  // against Bullet 10 ms gives 1.3.
  state.counters["ratio"] = std::chrono::duration<double>(engineTime).count() /
                            std::chrono::duration<double>(bulletTime).count();
}

void BM_OverlapBoxEngine(benchmark::State& state) {
  RayWorld& world = World();
  // Allocated once outside the loop and reused, so the result buffer adds nothing to the
  // allocation count.
  std::array<Collider*, 32> found{};
  size_t i = 0;
  const long before = AllocationCount();
  for (auto _ : state) {
    const Ray& ray = world.rays[i++ & 1023];
    benchmark::DoNotOptimize(
        Physics::OverlapBox({ray.origin.x, -0.5f, ray.origin.z}, {0.9f, 0.4f, 0.9f}, found));
  }
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(AllocationCount() - before),
                                                benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(BM_RaycastEngine);
BENCHMARK(BM_RaycastBullet);
BENCHMARK(BM_RaycastOverheadRatio)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OverlapBoxEngine);
