#pragma once
// MeshDrawList: one frame's mesh renderers as instanced draws. Renderers sharing a mesh and a
// shader look become one group however their colours and parameters differ, since those travel
// per instance. Opaque groups draw first in any order; transparent instances are sorted back to
// front (by render queue first) and merged into groups only where neighbours match.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/platform/SurfaceLook.h"

class Camera;
class Mesh;
class RenderRegistry;

// Per-instance vertex data, in the order the mesh shader reads it.
struct MeshInstance {
  float model[16];
  Color color;
  Color emission;       // rgb; a = 1 when the instance receives shadows
  Vector4 params;       // x: crack clip threshold
  Vector4 uvTransform;  // tiling xy, offset zw
};
static_assert(sizeof(MeshInstance) == 32 * sizeof(float), "instances are packed floats");

struct MeshDrawGroup {
  std::shared_ptr<const Mesh> mesh;
  SurfaceKind kind = SurfaceKind::Lit;
  bool mirrored = false;  // negative-determinant transforms flip the winding
  bool castShadows = false;
  uint32_t first = 0;  // index into MeshDrawList::instances
  uint32_t count = 0;
};

struct MeshDrawList {
  std::vector<MeshInstance> instances;
  std::vector<MeshDrawGroup> opaque;
  std::vector<MeshDrawGroup> transparent;
  // Shadow casters among the opaque groups draw again into the shadow map.
  size_t instanceCount() const { return instances.size(); }
};

class MeshDrawListBuilder {
 public:
  // Gathers the live mesh renderers on layers `camera` sees (every layer without a camera).
  void Build(const RenderRegistry& registry, const Camera* camera, MeshDrawList& out);
  // Materials whose looks are cached (those drawn lately).
  size_t cachedLooks() const { return looks_.size(); }

 private:
  struct Pending {
    MeshInstance instance;
    std::shared_ptr<const Mesh> mesh;
    SurfaceKind kind;
    bool mirrored;
    bool castShadows;
    int queue;
    float distance;
  };
  SurfaceLookCache looks_;
  std::vector<Pending> transparent_;
  std::unordered_map<uint64_t, size_t> groupIndex_;
  std::vector<std::vector<MeshInstance>> groupInstances_;
};
