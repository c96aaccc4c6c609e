/*
 * Sorts the visible mesh renderers of a frame into instanced draw groups. Opaque instances are
 * first collected per group and then laid end to end in one array, while transparent ones wait in
 * a list that is sorted by queue and depth and appended after them. A group stores just a start
 * and a count into that shared array, so the array's order must not change once groups exist. The
 * builder's working containers are cleared and reused from one Build() to the next.
 */
#include "engine/platform/MeshDrawList.h"

#include <algorithm>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"

namespace {

// Determinant of the upper 3x3: its sign tells whether the transform mirrors.
float LinearDeterminant(const Matrix4x4& m) {
  return m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) -
         m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
         m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
}

// Packs all that separates opaque groups into one number: mesh 5 with kind 1, mirrored and
// casting, gives 80 + 4 + 2 + 1 = 87. The kind has two bits, so its value must stay below 4 or it
// would run into the mesh id.
uint64_t GroupKey(uint64_t meshId, SurfaceKind kind, bool mirrored, bool castShadows) {
  return (meshId << 4) | (static_cast<uint64_t>(kind) << 2) | (mirrored ? 2u : 0u) |
         (castShadows ? 1u : 0u);
}

MeshInstance MakeInstance(const Matrix4x4& model, const SurfaceLook& look, bool receiveShadows) {
  MeshInstance instance;
  std::memcpy(instance.model, model.m, sizeof(instance.model));
  instance.color = look.color;
  instance.emission = {look.emission.r, look.emission.g, look.emission.b,
                       receiveShadows ? 1.0f : 0.0f};
  instance.params = {look.clipThreshold, 0.0f, 0.0f, 0.0f};
  instance.uvTransform = look.uvTransform;
  return instance;
}

const Material& DefaultMaterial() {
  static const Material material;
  return material;
}

}  // namespace

void MeshDrawListBuilder::Build(const RenderRegistry& registry, const Camera* camera,
                                MeshDrawList& out) {
  out.instances.clear();
  out.opaque.clear();
  out.transparent.clear();
  transparent_.clear();
  groupIndex_.clear();
  // Only the inner lists are emptied, so their memory is reused. There may be more lists than this
  // frame has groups; the extra ones stay empty.
  for (auto& list : groupInstances_) list.clear();
  looks_.NextFrame();

  const uint32_t mask = camera ? camera->cullingMask() : 0xFFFFFFFFu;
  const Vector3 eye = camera ? camera->transform().position() : Vector3::zero;
  const Vector3 viewAxis = camera ? camera->transform().forward() : Vector3::forward;

  for (Renderer* renderer : registry.renderers()) {
    auto* meshRenderer = dynamic_cast<MeshRenderer*>(renderer);
    if (!meshRenderer || !meshRenderer->mesh()) continue;
    // Layer n is drawn when bit n of the mask is set: mask 5 shows layers 0 and 2.
    if ((mask & (1u << meshRenderer->gameObject().layer())) == 0) continue;
    const Matrix4x4& model = meshRenderer->transform().localToWorldMatrix();
    const float det = LinearDeterminant(model);
    if (det == 0.0f) continue;  // scaled to nothing on some axis
    const bool mirrored = det < 0.0f;

    const auto& materials = meshRenderer->sharedMaterials();
    // Each material slot draws the whole mesh once, so two materials give two instances. The
    // minimum of one covers a renderer with no materials.
    const size_t slots = std::max<size_t>(materials.size(), 1);
    for (size_t slot = 0; slot < slots; ++slot) {
      const Material* material = slot < materials.size() ? materials[slot].get() : nullptr;
      // A renderer without a material still shows, in the default white.
      const SurfaceLook look =
          looks_.Resolve(*meshRenderer, material ? *material : DefaultMaterial());
      const MeshInstance instance = MakeInstance(model, look, meshRenderer->receiveShadows());
      if (look.transparent) {
        const Vector3 position(model.m[12], model.m[13], model.m[14]);
        // Depth is measured along the view axis, not as straight distance: with the eye at the
        // origin looking along z, a point at (3, 0, 4) has depth 4, not 5.
        transparent_.push_back({instance, meshRenderer->mesh(), look.kind, mirrored, false,
                                look.renderQueue, Vector3::Dot(position - eye, viewAxis)});
        continue;
      }
      const bool casts = meshRenderer->castShadows();
      const uint64_t key = GroupKey(meshRenderer->mesh()->id(), look.kind, mirrored, casts);
      // The value offered is the index the next group would get. If the key exists, emplace
      // ignores it and returns the existing group's index.
      auto [it, added] = groupIndex_.emplace(key, out.opaque.size());
      if (added) {
        out.opaque.push_back({meshRenderer->mesh(), look.kind, mirrored, casts, 0, 0});
        if (groupInstances_.size() < out.opaque.size()) groupInstances_.emplace_back();
      }
      groupInstances_[it->second].push_back(instance);
    }
  }

  for (size_t g = 0; g < out.opaque.size(); ++g) {
    MeshDrawGroup& group = out.opaque[g];
    // `first` is taken before the group's instances are appended: groups of 3 and 2 instances
    // start at 0 and 3.
    group.first = static_cast<uint32_t>(out.instances.size());
    group.count = static_cast<uint32_t>(groupInstances_[g].size());
    out.instances.insert(out.instances.end(), groupInstances_[g].begin(), groupInstances_[g].end());
  }

  // Lower queues first; within a queue the farthest first, so nearer surfaces blend over them.
  std::stable_sort(transparent_.begin(), transparent_.end(),
                   [](const Pending& a, const Pending& b) {
                     // Depth decides only within one queue. Full ties keep the order in which they
                     // were gathered, because the sort is stable, so equal surfaces do not swap
                     // places when that order holds.
                     if (a.queue != b.queue) return a.queue < b.queue;
                     return a.distance > b.distance;
                   });
  for (const Pending& p : transparent_) {
    MeshDrawGroup* last = out.transparent.empty() ? nullptr : &out.transparent.back();
    // Only the latest group can be extended, as joining an earlier one would break the sorted
    // order. Matching items A A B A become three groups with counts 2, 1 and 1.
    if (!last || last->mesh != p.mesh || last->kind != p.kind || last->mirrored != p.mirrored) {
      out.transparent.push_back(
          {p.mesh, p.kind, p.mirrored, false, static_cast<uint32_t>(out.instances.size()), 0});
      // Fetched again because push_back may have moved the groups.
      last = &out.transparent.back();
    }
    out.instances.push_back(p.instance);
    ++last->count;
  }
}
