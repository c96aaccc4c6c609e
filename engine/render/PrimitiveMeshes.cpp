#include "engine/render/PrimitiveMeshes.h"

#include <cmath>
#include <stdexcept>

namespace {

constexpr float kTau = 2.0f * Mathf::PI;

// Appends vertices and triangles; triangles are wound so that Cross(b - a, c - a) agrees with
// the vertices' normals (the front side is where the normals point).
class MeshBuilder {
 public:
  uint32_t Vertex(const Vector3& position, const Vector3& normal, const Vector2& uv) {
    data_.positions.push_back(position);
    data_.normals.push_back(normal);
    data_.uvs.push_back(uv);
    return static_cast<uint32_t>(data_.positions.size() - 1);
  }
  void Triangle(uint32_t a, uint32_t b, uint32_t c) {
    const auto& p = data_.positions;
    const auto& n = data_.normals;
    const Vector3 face = Vector3::Cross(p[b] - p[a], p[c] - p[a]);
    if (Vector3::Dot(face, n[a] + n[b] + n[c]) < 0.0f) std::swap(b, c);
    data_.indices.insert(data_.indices.end(), {a, b, c});
  }
  // Corners in order around the quad.
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
  // A flat polygon face with its own vertices, facing away from the origin (convex shapes).
  void FlatFace(std::initializer_list<Vector3> corners) {
    std::vector<Vector3> p(corners);
    Vector3 normal = Vector3::Cross(p[1] - p[0], p[2] - p[0]).normalized();
    Vector3 centre;
    for (const Vector3& q : p) centre += q;
    if (Vector3::Dot(normal, centre) < 0.0f) normal = -normal;
    std::vector<uint32_t> ids;
    for (const Vector3& q : p) ids.push_back(Vertex(q, normal, {q.x + 0.5f, q.z + 0.5f}));
    for (size_t i = 1; i + 1 < ids.size(); ++i) Triangle(ids[0], ids[i], ids[i + 1]);
  }
  MeshData Take() { return std::move(data_); }

 private:
  MeshData data_;
};

MeshData Cube() {
  MeshBuilder b;
  const Vector3 axes[3] = {Vector3::right, Vector3::up, Vector3::forward};
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {1.0f, -1.0f}) {
      const Vector3 n = axes[axis] * sign;
      const Vector3 u = axes[(axis + 1) % 3] * 0.5f;
      const Vector3 v = axes[(axis + 2) % 3] * 0.5f;
      const Vector3 c = n * 0.5f;
      const uint32_t i0 = b.Vertex(c - u - v, n, {0, 0});
      const uint32_t i1 = b.Vertex(c + u - v, n, {1, 0});
      const uint32_t i2 = b.Vertex(c + u + v, n, {1, 1});
      const uint32_t i3 = b.Vertex(c - u + v, n, {0, 1});
      b.Quad(i0, i1, i2, i3);
    }
  }
  return b.Take();
}

MeshData Plane() {
  constexpr int kCells = 10;
  constexpr float kSize = 10.0f;
  MeshBuilder b;
  for (int z = 0; z <= kCells; ++z) {
    for (int x = 0; x <= kCells; ++x) {
      const float u = static_cast<float>(x) / kCells, v = static_cast<float>(z) / kCells;
      b.Vertex({(u - 0.5f) * kSize, 0.0f, (v - 0.5f) * kSize}, Vector3::up, {u, v});
    }
  }
  for (int z = 0; z < kCells; ++z) {
    for (int x = 0; x < kCells; ++x) {
      const uint32_t i = static_cast<uint32_t>(z * (kCells + 1) + x);
      b.Quad(i, i + 1, i + kCells + 2, i + kCells + 1);
    }
  }
  return b.Take();
}

MeshData Quad() {
  MeshBuilder b;
  const Vector3 n = Vector3::back;
  const uint32_t i0 = b.Vertex({-0.5f, -0.5f, 0}, n, {0, 0});
  const uint32_t i1 = b.Vertex({0.5f, -0.5f, 0}, n, {1, 0});
  const uint32_t i2 = b.Vertex({0.5f, 0.5f, 0}, n, {1, 1});
  const uint32_t i3 = b.Vertex({-0.5f, 0.5f, 0}, n, {0, 1});
  b.Quad(i0, i1, i2, i3);
  return b.Take();
}

// A ring of a lathe surface: the unit direction at polar angle theta, placed at height offset.
struct Ring {
  float theta;    // 0 at the top, pi at the bottom
  float yOffset;  // added to the surface point
  float v;        // texture coordinate along the height
};

// Surface of revolution around Y with radius 0.5, normals from the unit direction. The seam and
// the poles reuse exact positions so the surface closes without cracks.
MeshData Lathe(const std::vector<Ring>& rings, int segments) {
  MeshBuilder b;
  const int columns = segments + 1;
  for (const Ring& ring : rings) {
    const float s = std::sin(ring.theta), c = std::cos(ring.theta);
    const bool pole = std::fabs(s) < 1e-6f;
    for (int j = 0; j < columns; ++j) {
      const float phi = kTau * static_cast<float>(j % segments) / static_cast<float>(segments);
      Vector3 n = pole ? Vector3(0, c > 0 ? 1.0f : -1.0f, 0)
                       : Vector3(s * std::cos(phi), c, s * std::sin(phi));
      const Vector3 p(n.x * 0.5f, n.y * 0.5f + ring.yOffset, n.z * 0.5f);
      b.Vertex(p, n, {static_cast<float>(j) / segments, ring.v});
    }
  }
  for (size_t r = 0; r + 1 < rings.size(); ++r) {
    const bool topPole = std::fabs(std::sin(rings[r].theta)) < 1e-6f;
    const bool bottomPole = std::fabs(std::sin(rings[r + 1].theta)) < 1e-6f;
    for (int j = 0; j < segments; ++j) {
      const auto a = static_cast<uint32_t>(r * columns + j);
      const auto d = static_cast<uint32_t>((r + 1) * columns + j);
      if (topPole) {
        b.Triangle(a, d, d + 1);
      } else if (bottomPole) {
        b.Triangle(a, a + 1, d);
      } else {
        b.Quad(a, a + 1, d + 1, d);
      }
    }
  }
  return b.Take();
}

MeshData Sphere() {
  constexpr int kRings = 16, kSegments = 24;
  std::vector<Ring> rings;
  for (int i = 0; i <= kRings; ++i) {
    const float t = static_cast<float>(i) / kRings;
    rings.push_back({Mathf::PI * t, 0.0f, 1.0f - t});
  }
  return Lathe(rings, kSegments);
}

MeshData Capsule() {
  constexpr int kRings = 16, kSegments = 24;  // kRings even: the equator splits into two rings
  std::vector<Ring> rings;
  for (int i = 0; i <= kRings; ++i) {
    const float theta = Mathf::PI * static_cast<float>(i) / kRings;
    if (2 * i <= kRings) rings.push_back({theta, 0.5f, 0.0f});
    if (2 * i >= kRings) rings.push_back({theta, -0.5f, 0.0f});
  }
  for (Ring& ring : rings) ring.v = (0.5f * std::cos(ring.theta) + ring.yOffset + 1.0f) * 0.5f;
  return Lathe(rings, kSegments);
}

MeshData Cylinder() {
  constexpr int kSegments = 24;
  MeshBuilder b;
  auto rim = [](int j) {
    const float phi = kTau * static_cast<float>(j % kSegments) / kSegments;
    return Vector3(std::cos(phi), 0.0f, std::sin(phi));
  };
  // Side: two rings with radial normals.
  for (int j = 0; j <= kSegments; ++j) {
    const Vector3 n = rim(j);
    const float u = static_cast<float>(j) / kSegments;
    b.Vertex({n.x * 0.5f, 1.0f, n.z * 0.5f}, n, {u, 1});
    b.Vertex({n.x * 0.5f, -1.0f, n.z * 0.5f}, n, {u, 0});
  }
  for (int j = 0; j < kSegments; ++j) {
    const auto top = static_cast<uint32_t>(2 * j);
    b.Quad(top, top + 2, top + 3, top + 1);
  }
  // Caps: a fan around a centre vertex each.
  for (float y : {1.0f, -1.0f}) {
    const Vector3 n(0, y, 0);
    const uint32_t centre = b.Vertex({0, y, 0}, n, {0.5f, 0.5f});
    for (int j = 0; j < kSegments; ++j) {
      const Vector3 r0 = rim(j), r1 = rim(j + 1);
      const uint32_t a =
          b.Vertex({r0.x * 0.5f, y, r0.z * 0.5f}, n, {r0.x * 0.5f + 0.5f, r0.z * 0.5f + 0.5f});
      const uint32_t c =
          b.Vertex({r1.x * 0.5f, y, r1.z * 0.5f}, n, {r1.x * 0.5f + 0.5f, r1.z * 0.5f + 0.5f});
      b.Triangle(centre, a, c);
    }
  }
  return b.Take();
}

// A brilliant-like cut: an octagonal table on top, eight crown facets down to the girdle (the
// widest ring) and eight pavilion facets down to the point.
MeshData Gem() {
  constexpr int kSides = 8;
  constexpr float kTableY = 0.5f, kTableRadius = 0.25f;
  constexpr float kGirdleY = 0.1f, kGirdleRadius = 0.5f;
  const Vector3 culet(0, -0.5f, 0);
  auto ring = [](int i, float radius, float y) {
    const float phi = kTau * static_cast<float>(i % kSides) / kSides;
    return Vector3(std::cos(phi) * radius, y, std::sin(phi) * radius);
  };
  MeshBuilder b;
  std::vector<Vector3> table;
  for (int i = 0; i < kSides; ++i) table.push_back(ring(i, kTableRadius, kTableY));
  // The table as one flat octagon (a fan from its first corner).
  const Vector3 up = Vector3::up;
  std::vector<uint32_t> ids;
  for (const Vector3& p : table) ids.push_back(b.Vertex(p, up, {p.x + 0.5f, p.z + 0.5f}));
  for (int i = 1; i + 1 < kSides; ++i) b.Triangle(ids[0], ids[i], ids[i + 1]);
  for (int i = 0; i < kSides; ++i) {
    const Vector3 t0 = ring(i, kTableRadius, kTableY), t1 = ring(i + 1, kTableRadius, kTableY);
    const Vector3 g0 = ring(i, kGirdleRadius, kGirdleY), g1 = ring(i + 1, kGirdleRadius, kGirdleY);
    b.FlatFace({t0, t1, g1, g0});
    b.FlatFace({g0, g1, culet});
  }
  return b.Take();
}

}  // namespace

MeshData BuildPrimitive(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Sphere:
      return Sphere();
    case PrimitiveType::Capsule:
      return Capsule();
    case PrimitiveType::Cylinder:
      return Cylinder();
    case PrimitiveType::Cube:
      return Cube();
    case PrimitiveType::Plane:
      return Plane();
    case PrimitiveType::Quad:
      return Quad();
    case PrimitiveType::Gem:
      return Gem();
  }
  throw std::invalid_argument("unknown primitive type");
}
