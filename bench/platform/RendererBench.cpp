// Frames per second of the offscreen renderer (llvmpipe on CI) on a quarry-sized scene: ~3,000
// cubes in a few colours on a floor, a directional light and a UI panel, at 540 x 960.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>

#include "bench/support/OffscreenRig.h"
#include "engine/core/GameObject.h"
#include "engine/platform/MeshDrawList.h"
#include "engine/platform/RenderSystem.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/TestEngine.h"

namespace {

constexpr int kGridX = 30;
constexpr int kGridZ = 25;
constexpr int kLayers = 4;  // 3,000 cubes

// Both benchmarks build this same scene, so their instance counts can be compared. All objects are
// created between BeginBuild and EndBuild, and one step runs before anything is drawn or gathered.
void BuildQuarry(Engine& engine) {
  engine.BeginBuild();
  GameObject& cameraObject = engine.CreateObject("Camera");
  cameraObject.SetTag(Camera::kMainCameraTag);
  cameraObject.transform().SetPosition({0.0f, 22.0f, -24.0f});
  cameraObject.transform().LookAt(Vector3(0.0f, -2.0f, 2.0f));
  cameraObject.AddComponent<Camera>();
  GameObject& sun = engine.CreateObject("Sun");
  sun.transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
  sun.AddComponent<Light>(LightType::Directional).SetShadows(LightShadows::Soft);
  GameObject& floor = engine.CreateObject("Floor");
  floor.transform().SetPosition({0.0f, -static_cast<float>(kLayers), 0.0f});
  floor.transform().SetLocalScale({5.0f, 1.0f, 5.0f});
  floor.AddComponent<MeshRenderer>(PrimitiveType::Plane, Material::Create("Standard", Color::gray));

  const Color palette[] = {{0.76f, 0.6f, 0.42f, 1},
                           {0.55f, 0.45f, 0.35f, 1},
                           {0.65f, 0.65f, 0.6f, 1},
                           {0.8f, 0.5f, 0.3f, 1}};
  std::shared_ptr<Material> materials[4];
  // One material per colour, shared by the cubes of that colour instead of created per cube, so
  // the scene holds four block materials and not 3,000.
  for (int i = 0; i < 4; ++i) materials[i] = Material::Create("Standard", palette[i]);
  for (int layer = 0; layer < kLayers; ++layer) {
    for (int z = 0; z < kGridZ; ++z) {
      for (int x = 0; x < kGridX; ++x) {
        GameObject& block = engine.CreateObject("Block");
        // Integer halves centre the grid: x runs from -15 to 14 and z from -12 to 12. The bottom
        // layer has its centres at y -3.5, half a unit above the floor at -4.
        block.transform().SetPosition({static_cast<float>(x - kGridX / 2),
                                       -0.5f - static_cast<float>(layer),
                                       static_cast<float>(z - kGridZ / 2)});
        // Neighbours along x, z or depth never share a colour, because a step shifts the index by
        // 3, 3 or 1 modulo 4. For x 1, z 2, layer 3 the sum is 7 + 6 + 3 = 16, so material 0.
        block.AddComponent<MeshRenderer>(PrimitiveType::Cube,
                                         materials[(x * 7 + z * 3 + layer) % 4]);
      }
    }
  }

  GameObject& canvasObject = engine.CreateObjectWith<RectTransform>("Canvas");
  canvasObject.AddComponent<Canvas>();
  GameObject& panel = engine.CreateObjectWith<RectTransform>("Panel", &canvasObject.transform());
  static_cast<RectTransform&>(panel.transform()).SetSizeDelta({900.0f, 240.0f});
  panel.AddComponent<Image>().SetShape(ImageShape::RoundedRectangle);
  GameObject& label = engine.CreateObjectWith<RectTransform>("Label", &panel.transform());
  static_cast<RectTransform&>(label.transform()).SetSizeDelta({800.0f, 200.0f});
  Text& text = label.AddComponent<Text>("Gold 12,345  Depth 7");
  text.SetColor(Color::black);
  text.SetFontSize(64);
  engine.EndBuild();
  engine.Step(0.02f);
}

struct Variant {
  int msaa;
  bool shadows;
};

void BM_RenderQuarry(benchmark::State& state) {
  OffscreenRig rig;
  if (!rig.ready()) {
    // SkipWithError does not leave the function, and without a window rig.engine() would
    // dereference a null engine pointer, so the return has to follow.
    state.SkipWithError(rig.error.c_str());
    return;
  }
  Engine& engine = rig.engine();
  RenderSystem& renderer = *rig.renderer;
  // The settings come before the warm-up frame, so that frame already runs the variant being
  // timed.
  renderer.settings().msaaSamples = static_cast<int>(state.range(0));
  renderer.settings().shadows = state.range(1) != 0;
  BuildQuarry(engine);
  renderer.RenderFrame();  // uploads meshes and bakes glyphs outside the timing
  glFinish();
  for (auto _ : state) {
    renderer.RenderFrame();
    // GL calls may only queue work. Waiting here charges each frame's drawing to its own
    // iteration.
    glFinish();
  }
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["instances"] = renderer.stats().meshInstances;
}
// Rows one and two differ only in MSAA, rows two and three only in shadows. Real time matters
// because llvmpipe draws on worker threads, which the main thread's CPU time leaves out; 300
// frames in 6 seconds report 50 fps.
BENCHMARK(BM_RenderQuarry)
    ->ArgNames({"msaa", "shadows"})
    ->Args({4, 1})
    ->Args({0, 1})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The CPU share of a frame: gathering the live renderers into instanced groups.
void BM_BuildDrawList(benchmark::State& state) {
  // A bare TestEngine is enough, since nothing is drawn and no window is opened here.
  TestEngine test;
  BuildQuarry(test.engine());
  RenderRegistry& registry = test.engine().System<RenderRegistry>();
  // The builder and list live outside the loop, so each iteration refills the same objects, as
  // successive frames would.
  MeshDrawListBuilder builder;
  MeshDrawList list;
  for (auto _ : state) {
    builder.Build(registry, registry.mainCamera(), list);
    benchmark::DoNotOptimize(list.instances.data());
  }
  state.counters["instances"] = static_cast<double>(list.instanceCount());
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
