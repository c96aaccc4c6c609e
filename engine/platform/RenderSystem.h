#pragma once
// RenderSystem: the OpenGL renderer of the scene and the UI, hooked into the frame as an engine
// system. Attached to a window, it draws every frame in OnRender and presents; Capture() draws a
// frame on demand and reads it back as a Screenshot.
//
// A frame: the drawable size reaches the cameras (RenderRegistry::SetScreenSize) and the canvases;
// the frame target is cleared to the main camera's background colour; the shadow map is drawn
// from the first directional light when that light casts shadows; the opaque mesh groups, the
// transparent instances (back to front) and the particles follow; then every canvas in sorting
// order on top.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/math/Color.h"
#include "engine/platform/InstanceStream.h"
#include "engine/platform/MeshCache.h"
#include "engine/platform/MeshDrawList.h"
#include "engine/platform/MeshPass.h"
#include "engine/platform/ParticlePass.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/ShadowFit.h"
#include "engine/platform/ShadowMap.h"
#include "engine/platform/UiPass.h"
#include "engine/platform/Window.h"
#include "engine/platform/gl/FrameTarget.h"

class Engine;

struct RenderSettings {
  static constexpr int kAutomaticSamples = -1;
  // Multisampling: 0 or 1 for none. Automatic picks 4 on a GPU and none on a software rasteriser,
  // where it would halve the frame rate.
  int msaaSamples = kAutomaticSamples;
  bool shadows = true;  // shadow maps at all (the light still chooses none, hard or soft)
  ShadowFitSettings shadow;
  Color ambientSky{0.40f, 0.43f, 0.50f, 1.0f};
  Color ambientGround{0.24f, 0.23f, 0.21f, 1.0f};
  // Lights the scene when it has no directional light: travelling down and forward.
  Vector3 fallbackLightDirection{0.35f, -0.8f, 0.45f};
};

struct RenderStats {
  int drawGroups = 0;
  int meshInstances = 0;
  int particles = 0;
  int uiQuads = 0;
  bool shadowed = false;
};

class RenderSystem : public EngineSystem, private GlContextUser {
 public:
  explicit RenderSystem(Engine& engine);
  ~RenderSystem() override;

  // Draws into `window` from now on. Fails (with a reason) when the GL programs do not build.
  bool AttachWindow(Window& window, std::string* error = nullptr);
  void DetachWindow();
  Window* window() const { return window_; }

  // Whether OnRender draws and presents every frame (on by default once attached).
  void SetRenderEveryFrame(bool value) { renderEveryFrame_ = value; }
  RenderSettings& settings() { return settings_; }

  // Draws one frame now into the frame target; false without a window.
  bool RenderFrame();
  // Shows the last frame in the window.
  void Present();
  // Draws a frame now and reads it back; empty without a window.
  Screenshot Capture();

  const RenderStats& stats() const { return stats_; }

  // Hands the window's drawable size to cameras and canvases before the frame's updates run.
  void OnInput() override;
  void OnRender() override;

 private:
  void OnContextClosing() override;
  void ReleaseGl();
  void ApplyScreenSize(int width, int height);
  SceneLighting Lighting(const class Camera* camera, bool& shadowed);
  int SampleCount() const;

  Engine& engine_;
  Window* window_ = nullptr;
  bool renderEveryFrame_ = true;
  RenderSettings settings_;
  RenderStats stats_;

  FrameTarget target_;
  MeshCache meshes_;
  InstanceStream instances_;
  MeshPass meshPass_;
  ShadowMap shadowMap_;
  ParticlePass particlePass_;
  UiPass uiPass_;
  MeshDrawListBuilder drawListBuilder_;
  MeshDrawList drawList_;
  std::vector<ParticleSprite> sprites_;
  int frames_ = 0;
  bool softwareRasterizer_ = false;
};
