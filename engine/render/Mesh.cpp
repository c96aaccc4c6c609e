/*
 * Turns raw vertex and index arrays into shared, read-only meshes. Create checks the arrays before
 * it calls the private constructor, which takes the next id and computes the box. Primitive sends
 * generated geometry through the same path once, then hands out the stored results.
 */
#include "engine/render/Mesh.h"

#include <array>
#include <atomic>
#include <stdexcept>

#include "engine/render/PrimitiveMeshes.h"

namespace {
// Atomic, so meshes built on different threads still get distinct ids; counting starts at 1.
std::atomic<uint64_t> nextMeshId{1};
}  // namespace

Mesh::Mesh(std::string name, MeshData data)
    : name_(std::move(name)), id_(nextMeshId++), data_(std::move(data)) {
  // front() needs at least one vertex; an empty mesh keeps its default bounds_.
  if (data_.positions.empty()) return;
  Vector3 lo = data_.positions.front(), hi = lo;
  for (const Vector3& p : data_.positions) {
    lo = Vector3::Min(lo, p);
    hi = Vector3::Max(hi, p);
  }
  bounds_.SetMinMax(lo, hi);
}

std::shared_ptr<const Mesh> Mesh::Create(std::string name, MeshData data) {
  const size_t vertices = data.positions.size();
  if (data.normals.size() != vertices || data.uvs.size() != vertices) {
    throw std::invalid_argument("mesh " + name + ": normals and uvs must match the positions");
  }
  if (data.indices.size() % 3 != 0) {
    throw std::invalid_argument("mesh " + name + ": index count is not a multiple of three");
  }
  for (uint32_t index : data.indices) {
    if (index >= vertices) {
      throw std::invalid_argument("mesh " + name + ": index " + std::to_string(index) +
                                  " names no vertex");
    }
  }
  return std::shared_ptr<const Mesh>(new Mesh(std::move(name), std::move(data)));
}

std::shared_ptr<const Mesh> Mesh::Primitive(PrimitiveType type) {
  // The first call builds all seven primitives, whichever type it asks for; the language makes
  // this initialisation run once even under concurrent calls. Slots follow the enum's order, so
  // Cube is slot 3.
  static const std::array<std::shared_ptr<const Mesh>, 7> shared = [] {
    std::array<std::shared_ptr<const Mesh>, 7> table;
    for (int i = 0; i < 7; ++i) {
      const auto t = static_cast<PrimitiveType>(i);
      table[i] = Create(ToString(t), BuildPrimitive(t));
    }
    return table;
  }();
  const auto index = static_cast<size_t>(type);
  // A negative enum value becomes a huge size_t, so one comparison rejects both ends.
  if (index >= shared.size()) throw std::invalid_argument("unknown primitive type");
  return shared[index];
}

const char* ToString(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Sphere:
      return "Sphere";
    case PrimitiveType::Capsule:
      return "Capsule";
    case PrimitiveType::Cylinder:
      return "Cylinder";
    case PrimitiveType::Cube:
      return "Cube";
    case PrimitiveType::Plane:
      return "Plane";
    case PrimitiveType::Quad:
      return "Quad";
    case PrimitiveType::Gem:
      return "Gem";
  }
  return "Unknown";
}
