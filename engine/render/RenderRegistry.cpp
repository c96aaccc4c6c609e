/*
 * Keeps the lists of live scene components and answers draw-time questions from them. Each list
 * ignores a second Add and a Remove of something not listed, and the version moves only when a
 * list really changed. Renderers carry their own index so removal needs no search; the other lists
 * are searched linearly, because their order decides the main camera, the main light and depth
 * ties. CollectBatches rebuilds its groups from the renderer list on each call.
 */
#include "engine/render/RenderRegistry.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace {

template <class T>
bool AddOnce(std::vector<T*>& list, T& item) {
  if (std::find(list.begin(), list.end(), &item) != list.end()) return false;
  list.push_back(&item);
  return true;
}

template <class T>
bool RemoveKeepingOrder(std::vector<T*>& list, T& item) {
  auto it = std::find(list.begin(), list.end(), &item);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

}  // namespace

RenderRegistry::RenderRegistry(Engine& /*engine*/)
    : screenWidth_(Camera::kDefaultPixelWidth), screenHeight_(Camera::kDefaultPixelHeight) {}

RenderRegistry& RenderRegistry::Current() { return Engine::Current().System<RenderRegistry>(); }

// ---- membership ----

void RenderRegistry::Add(Renderer& renderer) {
  // SIZE_MAX marks a renderer that is in no list, so a repeated Add stops here.
  if (renderer.registryIndex_ != SIZE_MAX) return;
  renderer.registryIndex_ = renderers_.size();
  renderers_.push_back(&renderer);
  ++version_;
}

// Fills the gap with the last renderer instead of shifting the rest: removing A from [A, B, C]
// leaves [C, B], with C's index changed from 2 to 0.
void RenderRegistry::Remove(Renderer& renderer) {
  const size_t index = renderer.registryIndex_;
  if (index >= renderers_.size() || renderers_[index] != &renderer) return;
  renderers_[index] = renderers_.back();
  renderers_[index]->registryIndex_ = index;
  renderers_.pop_back();
  // Must come after the index update above: when the renderer is itself the last entry, that
  // update writes to this same object and would undo the reset.
  renderer.registryIndex_ = SIZE_MAX;
  ++version_;
}

void RenderRegistry::Add(Camera& camera) {
  if (!AddOnce(cameras_, camera)) return;
  // A camera without its own size may have missed SetScreenSize calls while it was not listed, so
  // it catches up here.
  if (!camera.pixelSizeSet_) {
    camera.pixelWidth_ = screenWidth_;
    camera.pixelHeight_ = screenHeight_;
  }
  ++version_;
}

void RenderRegistry::Remove(Camera& camera) {
  if (RemoveKeepingOrder(cameras_, camera)) ++version_;
}

void RenderRegistry::Add(Light& light) {
  if (AddOnce(lights_, light)) ++version_;
}

void RenderRegistry::Remove(Light& light) {
  if (RemoveKeepingOrder(lights_, light)) ++version_;
}

void RenderRegistry::Add(ParticleSystem& system) {
  if (AddOnce(particleSystems_, system)) ++version_;
}

void RenderRegistry::Remove(ParticleSystem& system) {
  if (RemoveKeepingOrder(particleSystems_, system)) ++version_;
}

// ---- queries ----

Camera* RenderRegistry::mainCamera() const {
  for (Camera* camera : cameras_) {
    if (camera->gameObject().CompareTag(Camera::kMainCameraTag)) return camera;
  }
  return cameras_.empty() ? nullptr : cameras_.front();
}

Light* RenderRegistry::mainLight() const {
  for (Light* light : lights_) {
    if (light->type() == LightType::Directional) return light;
  }
  return nullptr;
}

std::vector<Camera*> RenderRegistry::camerasByDepth() const {
  // Sorts a copy, since mainCamera depends on the original order.
  std::vector<Camera*> sorted = cameras_;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
  return sorted;
}

void RenderRegistry::CollectBatches(std::vector<RenderBatch>& out) const {
  out.clear();
  // (mesh id, look hash) -> batches with that key; equal keys are confirmed with SameLook.
  std::unordered_multimap<size_t, size_t> index;
  for (Renderer* renderer : renderers_) {
    auto* meshRenderer = dynamic_cast<MeshRenderer*>(renderer);
    if (!meshRenderer || !meshRenderer->mesh()) continue;
    const Mesh* mesh = meshRenderer->mesh().get();
    // Reads the shared list because materials() would clone each slot.
    const auto& materials = renderer->sharedMaterials();
    for (size_t slot = 0; slot < materials.size(); ++slot) {
      const Material* material = materials[slot].get();
      if (!material) continue;
      const size_t key = std::hash<uint64_t>{}(mesh->id()) * 31u + material->lookHash();
      auto [first, last] = index.equal_range(key);
      auto found = std::find_if(first, last, [&](const auto& entry) {
        const RenderBatch& batch = out[entry.second];
        // Different looks can hash to the same key, so the hash only narrows the search.
        return batch.mesh == mesh && Material::SameLook(*batch.material, *material);
      });
      if (found == last) {
        // The index stores positions in `out`, not pointers, because push_back may move the
        // batches.
        index.emplace(key, out.size());
        out.push_back({mesh, material, static_cast<int>(slot), {meshRenderer}});
      } else {
        out[found->second].renderers.push_back(meshRenderer);
      }
    }
  }
}

void RenderRegistry::SetScreenSize(int width, int height) {
  // Clamped to at least one pixel: 0 x 720 becomes 1 x 720.
  screenWidth_ = std::max(width, 1);
  screenHeight_ = std::max(height, 1);
  for (Camera* camera : cameras_) {
    if (camera->pixelSizeSet_) continue;
    camera->pixelWidth_ = screenWidth_;
    camera->pixelHeight_ = screenHeight_;
  }
}
