#pragma once
// MeshCache: GPU copies of meshes, uploaded on first draw and kept by mesh id. A copy whose mesh
// no longer exists anywhere is freed by Sweep(), so meshes made at run time do not pile up.
//
// Each GPU mesh has a vertex array with the mesh's stream on attributes 0..2 (position, normal,
// uv); the passes point the per-instance attributes at their own buffers.

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/platform/gl/GlHandle.h"
#include "engine/render/Mesh.h"

struct GpuMesh {
  GlVertexArray vao;
  GlBuffer vertices;
  GlBuffer indices;
  GLsizei indexCount = 0;
};

class MeshCache {
 public:
  static constexpr GLuint kPositionAttribute = 0;
  static constexpr GLuint kNormalAttribute = 1;
  static constexpr GLuint kUvAttribute = 2;

  // The GPU copy of `mesh` (uploaded now if new); its vertex array is left bound.
  const GpuMesh& Bind(const std::shared_ptr<const Mesh>& mesh);
  // Frees copies of meshes that have been destroyed.
  void Sweep();
  void Clear() { entries_.clear(); }
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<const Mesh> mesh;
    GpuMesh gpu;
  };
  static GpuMesh Upload(const Mesh& mesh);

  std::unordered_map<uint64_t, Entry> entries_;
};
