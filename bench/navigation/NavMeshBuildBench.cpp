// Nav-mesh build time for a quarry-sized level: a floor of 30 x 30 unit blocks with 200 obstacle
// blocks standing on it, from raw triangles and through a surface collecting colliders.

#include <benchmark/benchmark.h>

#include <random>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "tests/support/TestEngine.h"

namespace {

constexpr int kSide = 30;
// Must stay at or below kSide * kSide = 900, because ObstacleCells draws until it has this many
// distinct cells.
constexpr int kObstacles = 200;
constexpr int kGroundLayer = 8;

// Centres the grid on the origin: with kSide = 30, cell 0 lies at -14.5 and cell 29 at 14.5, so
// the floor spans -15 to 15.
Vector3 BlockCenter(int x, int z, float y) {
  return {static_cast<float>(x) - kSide * 0.5f + 0.5f, y, static_cast<float>(z) - kSide * 0.5f + 0.5f};
}

// Distinct cells for the obstacles, the same every run.
std::vector<std::pair<int, int>> ObstacleCells() {
  // The fixed seed makes both benchmarks work on the same layout.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> cell(0, kSide - 1);
  // The set drops repeated cells, so the loop below goes on until 200 different ones are in it.
  std::set<std::pair<int, int>> cells;
  while (static_cast<int>(cells.size()) < kObstacles) cells.insert({cell(random), cell(random)});
  return {cells.begin(), cells.end()};
}

void BM_BuildFromTriangles(benchmark::State& state) {
  NavMeshGeometry geometry;
  for (int x = 0; x < kSide; ++x) {
    for (int z = 0; z < kSide; ++z) {
      // A unit box centred at y = -0.5 has its top at y = 0; the obstacles, centred at 0.5, stand
      // exactly on it.
      geometry.AddBox(Matrix4x4::TRS(BlockCenter(x, z, -0.5f), Quaternion::identity, Vector3::one),
                      Vector3::zero, Vector3::one);
    }
  }
  // Obstacles are passed as cutouts beside the geometry, not as triangles in it. Both inputs are
  // made before the loop, so only the build is timed.
  std::vector<NavMeshCutout> cutouts;
  for (const auto& [x, z] : ObstacleCells()) {
    cutouts.push_back(NavMeshCutout::FromBox(
        Matrix4x4::TRS(BlockCenter(x, z, 0.5f), Quaternion::identity, Vector3::one), Vector3::zero, Vector3::one));
  }
  int polygons = 0;
  for (auto _ : state) {
    NavMeshBuildResult result = BuildNavMeshData(geometry, cutouts, {});
    if (!result.data) {
      state.SkipWithError(result.problem.c_str());
      // The benchmark loop must be left after SkipWithError, and without data there is no polygon
      // count to read.
      return;
    }
    polygons = result.data->polygonCount();
    // Keeps the compiler from dropping a build whose result is otherwise hardly used.
    benchmark::DoNotOptimize(result.data);
  }
  state.counters["polygons"] = polygons;
}
BENCHMARK(BM_BuildFromTriangles)->Unit(benchmark::kMillisecond);

// Measures the same layout through scene objects, so the time includes what the surface does to
// collect its input. The objects are created once, and each iteration builds the mesh again.
void BM_SurfaceBuildNavMesh(benchmark::State& state) {
  TestEngine test;
  Engine& engine = test.engine();
  for (int x = 0; x < kSide; ++x) {
    for (int z = 0; z < kSide; ++z) {
      GameObject& block = engine.CreateObject("Block");
      block.SetLayer(kGroundLayer);
      block.transform().SetPosition(BlockCenter(x, z, -0.5f));
      block.AddComponent<BoxCollider>();
    }
  }
  for (const auto& [x, z] : ObstacleCells()) {
    GameObject& obstacle = engine.CreateObject("Obstacle");
    obstacle.transform().SetPosition(BlockCenter(x, z, 0.5f));
    // The obstacles get no collider and stay off the ground layer; they take part only through
    // NavMeshObstacle.
    obstacle.AddComponent<NavMeshObstacle>();
  }
  NavMeshSurface& surface = engine.CreateObject("Surface").AddComponent<NavMeshSurface>();
  // The mask has one bit per layer, so layer 8 becomes 1 << 8 = 256 and only the floor blocks are
  // selected.
  surface.layerMask = 1 << kGroundLayer;
  for (auto _ : state) {
    if (!surface.BuildNavMesh()) {
      state.SkipWithError("no navigation mesh");
      return;
    }
  }
  state.counters["polygons"] = surface.navMeshData()->polygonCount();
}
BENCHMARK(BM_SurfaceBuildNavMesh)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
