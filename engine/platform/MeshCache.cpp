/*
 * Keeps one vertex array with its buffers per mesh id and binds it for drawing. Bind() uploads a
 * mesh the first time its id appears and otherwise just binds the stored array. Entries hold only
 * weak references, so the cache does not keep a mesh alive, and Sweep() drops those whose mesh has
 * gone.
 */
#include "engine/platform/MeshCache.h"

#include <vector>

namespace {
constexpr int kFloatsPerVertex = 8;  // position 3, normal 3, uv 2
}

// Leaves the new vertex array bound, which Bind() relies on. Normals and uvs must be at least as
// many as the positions, since one index reads all three.
GpuMesh MeshCache::Upload(const Mesh& mesh) {
  std::vector<float> interleaved;
  interleaved.reserve(mesh.vertexCount() * kFloatsPerVertex);
  for (size_t i = 0; i < mesh.vertexCount(); ++i) {
    const Vector3& p = mesh.positions()[i];
    const Vector3& n = mesh.normals()[i];
    const Vector2& uv = mesh.uvs()[i];
    interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
  }
  GpuMesh gpu;
  gpu.vao = MakeVertexArray();
  gpu.vertices = MakeBuffer();
  gpu.indices = MakeBuffer();
  gpu.indexCount = static_cast<GLsizei>(mesh.indices().size());
  // Bound before the index buffer because the element buffer binding is stored in the vertex
  // array; the draw calls then find the indices through it.
  glBindVertexArray(gpu.vao.id());
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices.id());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
               interleaved.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices.id());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(uint32_t)),
               mesh.indices().data(), GL_STATIC_DRAW);
  // A vertex is 8 floats, 32 bytes: position at byte 0, normal at 12, uv at 24.
  constexpr GLsizei stride = kFloatsPerVertex * sizeof(float);
  glEnableVertexAttribArray(kPositionAttribute);
  glVertexAttribPointer(kPositionAttribute, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(kNormalAttribute);
  glVertexAttribPointer(kNormalAttribute, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(kUvAttribute);
  glVertexAttribPointer(kUvAttribute, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(6 * sizeof(float)));
  return gpu;
}

// The mesh must not be null. A known id is not uploaded again, and the returned reference lasts
// until Sweep() or Clear() removes the entry.
const GpuMesh& MeshCache::Bind(const std::shared_ptr<const Mesh>& mesh) {
  auto it = entries_.find(mesh->id());
  if (it == entries_.end()) {
    it = entries_.emplace(mesh->id(), Entry{mesh, Upload(*mesh)}).first;
  } else {
    glBindVertexArray(it->second.gpu.vao.id());
  }
  return it->second.gpu;
}

void MeshCache::Sweep() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.mesh.expired()) {
      // Erasing invalidates this iterator, so the loop continues from the one erase returns.
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}
