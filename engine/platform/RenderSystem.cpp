/*
 * Ties the GL passes to one attached window and runs them in a fixed order over shared frame data.
 * RenderFrame builds the draw list and uploads its instances once, and the shadow and mesh passes
 * both draw from that upload. The result lands in an off-screen target, which Present copies to
 * the window and Capture reads back. window_ doubles as the attached flag: it is set only after
 * every pass has initialised, and drawing returns early without it.
 */
#include "engine/platform/RenderSystem.h"

#include <epoxy/gl.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderRegistry.h"

namespace {
// Meshes destroyed at run time give their GPU copies back after this many frames at most.
constexpr int kSweepInterval = 300;

// One case-sensitive match is enough. The answer only steers the automatic sample count.
bool IsSoftwareRasterizer(const std::string& glDescription) {
  for (const char* name : {"llvmpipe", "softpipe", "swrast", "SWR", "Software"}) {
    if (glDescription.find(name) != std::string::npos) return true;
  }
  return false;
}
}  // namespace

RenderSystem::RenderSystem(Engine& engine) : engine_(engine) {}

RenderSystem::~RenderSystem() { DetachWindow(); }

// The old window is detached first, so its objects are freed in their own context. If a pass
// fails, all of them are released and the system stays detached, since window_ is not set yet.
bool RenderSystem::AttachWindow(Window& window, std::string* error) {
  DetachWindow();
  window.MakeCurrent();
  std::string reason;
  if (!meshPass_.Init(&reason) || !shadowMap_.Init(settings_.shadow.resolution, &reason) ||
      !particlePass_.Init(&reason) || !uiPass_.Init(&reason)) {
    ReleaseGl();
    if (error) *error = reason;
    Debug::LogError("renderer: " + reason);
    return false;
  }
  window_ = &window;
  window.AddContextUser(this);
  softwareRasterizer_ = IsSoftwareRasterizer(window.glDescription());
  return true;
}

void RenderSystem::DetachWindow() {
  if (!window_) return;
  window_->MakeCurrent();
  ReleaseGl();
  window_->RemoveContextUser(this);
  window_ = nullptr;
}

// Unlike DetachWindow, this neither makes the context current nor unregisters. Clearing window_
// turns a later DetachWindow, the destructor's included, into a no-op.
void RenderSystem::OnContextClosing() {
  ReleaseGl();
  window_ = nullptr;
}

void RenderSystem::ReleaseGl() {
  target_.Release();
  meshes_.Clear();
  instances_.Release();
  meshPass_.Release();
  shadowMap_.Release();
  particlePass_.Release();
  uiPass_.Release();
}

void RenderSystem::OnInput() {
  if (!window_) return;
  const PixelSize size = window_->drawableSize();
  // A drawable with a zero side leaves cameras and canvases at their previous size.
  if (size.width > 0 && size.height > 0) ApplyScreenSize(size.width, size.height);
}

void RenderSystem::OnRender() {
  if (!window_ || !renderEveryFrame_) return;
  if (RenderFrame()) Present();
}

int RenderSystem::SampleCount() const {
  if (settings_.msaaSamples != RenderSettings::kAutomaticSamples) return settings_.msaaSamples;
  return softwareRasterizer_ ? 0 : 4;
}

void RenderSystem::ApplyScreenSize(int width, int height) {
  RenderRegistry& registry = engine_.System<RenderRegistry>();
  // The registry hears only of changes, while the UI pass is told the size on every call.
  if (registry.screenWidth() != width || registry.screenHeight() != height) {
    registry.SetScreenSize(width, height);
  }
  uiPass_.ApplyScreenSize(engine_, width, height);
}

// Without a main light the result keeps the fallback direction, SceneLighting's white and no
// shadow. When shadowed comes back true the caller must render the shadow map before drawing
// meshes, because the returned lighting already names its texture.
SceneLighting RenderSystem::Lighting(const Camera* camera, bool& shadowed) {
  SceneLighting lighting;
  lighting.ambientSky = settings_.ambientSky;
  lighting.ambientGround = settings_.ambientGround;
  lighting.direction = settings_.fallbackLightDirection;
  shadowed = false;
  const Light* light = engine_.System<RenderRegistry>().mainLight();
  if (light) {
    lighting.direction = light->direction();
    lighting.color = light->color() * light->intensity();
    lighting.color.a = 1.0f;
    if (settings_.shadows && camera && light->castsShadows() && shadowMap_.resolution() > 0) {
      const ShadowFitResult fit = FitShadow(*camera, lighting.direction, settings_.shadow);
      lighting.shadowMode = light->shadows() == LightShadows::Soft ? 2 : 1;
      lighting.shadowMatrix = fit.viewProjection;
      // One and a half shadow texels: a texel 0.02 wide gives 0.03. The mesh vertex shader moves
      // its lookup point this far along the normal, which keeps surfaces from shadowing
      // themselves.
      lighting.shadowNormalOffset = fit.texelWorldSize * 1.5f;
      lighting.shadowTexture = shadowMap_.texture();
      lighting.shadowResolution = shadowMap_.resolution();
      shadowed = true;
    }
  }
  return lighting;
}

bool RenderSystem::RenderFrame() {
  if (!window_) return false;
  window_->MakeCurrent();
  const PixelSize size = window_->drawableSize();
  // When the multisampled target cannot be had, the frame is tried again with 0 samples. A second
  // failure leaves stats_ as the last frame set it.
  if (!target_.Ensure(size.width, size.height, SampleCount()) &&
      !target_.Ensure(size.width, size.height, 0)) {
    return false;
  }
  ApplyScreenSize(size.width, size.height);

  RenderRegistry& registry = engine_.System<RenderRegistry>();
  Camera* camera = registry.mainCamera();
  stats_ = {};

  if (camera) {
    drawListBuilder_.Build(registry, camera, drawList_);
    instances_.Upload(drawList_.instances);
    bool shadowed = false;
    const SceneLighting lighting = Lighting(camera, shadowed);
    // Drawn before the frame target is bound, so that the binding below is the one in force for
    // the clear and the scene.
    if (shadowed) shadowMap_.Render(drawList_, lighting.shadowMatrix, meshes_, instances_);

    target_.BindForDrawing();
    const Color& bg = camera->backgroundColor();
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const Matrix4x4 viewProjection = camera->projectionMatrix() * camera->worldToCameraMatrix();
    meshPass_.Draw(drawList_, viewProjection, camera->transform().position(), lighting, meshes_,
                   instances_);
    CollectParticleSprites(registry, *camera, sprites_);
    particlePass_.Draw(sprites_, viewProjection, camera->transform().right(),
                       camera->transform().up());

    stats_.drawGroups = static_cast<int>(drawList_.opaque.size() + drawList_.transparent.size());
    stats_.meshInstances = static_cast<int>(drawList_.instances.size());
    stats_.particles = static_cast<int>(sprites_.size());
    stats_.shadowed = shadowed;
  } else {
    // With no camera the UI still draws, over black instead of the previous frame.
    target_.BindForDrawing();
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  stats_.uiQuads = uiPass_.Draw(engine_, size.width, size.height);
  glBindVertexArray(0);
  target_.Resolve();
  // The counter rises first, so sweeps fall on frames 300, 600 and so on. Captured frames count
  // too.
  if (++frames_ % kSweepInterval == 0) meshes_.Sweep();
  return true;
}

void RenderSystem::Present() {
  if (!window_ || target_.width() == 0) return;
  window_->MakeCurrent();
  const PixelSize size = window_->drawableSize();
  target_.BlitToWindow(size.width, size.height);
  window_->SwapBuffers();
}

Screenshot RenderSystem::Capture() {
  if (!RenderFrame()) return {};
  return Screenshot(target_.width(), target_.height(), target_.ReadPixels());
}
