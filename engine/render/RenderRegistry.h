#pragma once
// RenderRegistry: the engine's list of live renderers, cameras, lights and particle systems.
// Components add themselves in OnEnable and leave in OnDisable, so the renderer visits only what
// can be seen. It also holds the screen size that new cameras take.
//
// Cameras, lights and particle systems keep the order they became live in; renderers are stored
// unordered (removal is constant time) and grouped by CollectBatches.

#include <cstdint>
#include <vector>

#include "engine/core/EngineSystem.h"

class Camera;
class Engine;
class Light;
class Material;
class Mesh;
class MeshRenderer;
class ParticleSystem;
class Renderer;

// Mesh renderers drawing the same mesh with materials that look the same (Material::SameLook):
// one instanced draw, with per-renderer values from each renderer's property block.
struct RenderBatch {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;  // the first member's material
  int materialIndex = 0;               // slot of `material` in the first member
  std::vector<MeshRenderer*> renderers;
};

class RenderRegistry : public EngineSystem {
 public:
  explicit RenderRegistry(Engine& engine);
  // The running engine's registry (created on first use).
  static RenderRegistry& Current();

  const std::vector<Renderer*>& renderers() const { return renderers_; }
  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<Light*>& lights() const { return lights_; }
  const std::vector<ParticleSystem*>& particleSystems() const { return particleSystems_; }

  // The first live camera tagged "MainCamera", else the first live camera, else null.
  Camera* mainCamera() const;
  // The first live directional light, else null.
  Light* mainLight() const;
  // Cameras by increasing depth (ties in the order they became live).
  std::vector<Camera*> camerasByDepth() const;

  // Groups the live mesh renderers that have a mesh, one entry per (mesh, material look); every
  // material slot of a renderer lands in its own batch. `out` is cleared first.
  void CollectBatches(std::vector<RenderBatch>& out) const;

  // Window size in pixels; applied to every camera that was not given its own size.
  void SetScreenSize(int width, int height);
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }

  // Changes whenever something joins or leaves a list.
  uint64_t version() const { return version_; }

  void Add(Renderer& renderer);
  void Remove(Renderer& renderer);
  void Add(Camera& camera);
  void Remove(Camera& camera);
  void Add(Light& light);
  void Remove(Light& light);
  void Add(ParticleSystem& system);
  void Remove(ParticleSystem& system);

 private:
  std::vector<Renderer*> renderers_;
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::vector<ParticleSystem*> particleSystems_;
  int screenWidth_;
  int screenHeight_;
  uint64_t version_ = 1;
};
