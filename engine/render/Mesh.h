#pragma once
// Mesh: immutable triangle geometry shared between renderers. The renderer uploads each mesh once
// and instances every renderer that points to the same mesh.
//
// Conventions: one vertex stream (position, normal, uv per vertex) and a triangle list of 32-bit
// indices. Front faces are wound so that Cross(b - a, c - a) points along the outward normal, which
// in this left-handed frame is clockwise as seen from the front (GL_CW under the engine's
// projection).
//
// Primitives (Mesh::Primitive returns one shared instance per type):
//   Cube      1 x 1 x 1, centred on the origin, one flat face per side.
//   Plane     10 x 10 units in XZ, facing +Y, 10 x 10 cells; a floor of scale s spans 10 s units.
//   Quad      1 x 1 in XY, facing -Z (seen by a camera that looks down +Z).
//   Sphere    radius 0.5.
//   Cylinder  radius 0.5, height 2 (y in [-1, 1]), flat caps.
//   Capsule   radius 0.5, height 2 including both hemispheres.
//   Gem       a faceted cut stone, height 1 (y in [-0.5, 0.5]): flat table, crown and pavilion
//             facets, flat shaded.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad, Gem };

struct MeshData {
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  std::vector<Vector2> uvs;
  std::vector<uint32_t> indices;
};

class Mesh {
 public:
  // Checks the data: normals and uvs match the positions in count, the index count is a multiple
  // of three and every index names a vertex. Malformed data throws std::invalid_argument, so a
  // renderer never reads past a buffer.
  static std::shared_ptr<const Mesh> Create(std::string name, MeshData data);
  // The shared mesh of a primitive type (built on first use, kept for the whole run).
  static std::shared_ptr<const Mesh> Primitive(PrimitiveType type);

  const std::string& name() const { return name_; }
  // Unique per mesh for the whole run (a cache key that survives address reuse).
  uint64_t id() const { return id_; }
  const std::vector<Vector3>& positions() const { return data_.positions; }
  const std::vector<Vector3>& normals() const { return data_.normals; }
  const std::vector<Vector2>& uvs() const { return data_.uvs; }
  const std::vector<uint32_t>& indices() const { return data_.indices; }
  size_t vertexCount() const { return data_.positions.size(); }
  size_t triangleCount() const { return data_.indices.size() / 3; }
  // Local axis-aligned box around every vertex.
  const Bounds& bounds() const { return bounds_; }

 private:
  Mesh(std::string name, MeshData data);

  std::string name_;
  uint64_t id_;
  MeshData data_;
  Bounds bounds_;
};

const char* ToString(PrimitiveType type);
