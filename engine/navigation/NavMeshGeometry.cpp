#include "engine/navigation/NavMeshGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

// Corner i of a box: bit 0 picks +x, bit 1 +y, bit 2 +z.
Vector3 BoxCorner(const Vector3& center, const Vector3& half, int i) {
  return center + Vector3((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                          (i & 4) ? half.z : -half.z);
}

// Convex hull of points on the XZ plane (monotone chain), counter-clockwise seen from above.
std::vector<Vector3> HullXZ(std::vector<Vector3> points) {
  std::sort(points.begin(), points.end(), [](const Vector3& a, const Vector3& b) {
    return a.x < b.x || (a.x == b.x && a.z < b.z);
  });
  auto turn = [](const Vector3& o, const Vector3& a, const Vector3& b) {
    return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
  };
  std::vector<Vector3> hull(points.size() * 2);
  size_t k = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && turn(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && turn(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  hull.resize(k > 1 ? k - 1 : k);
  return hull;
}

}  // namespace

NavMeshCutout NavMeshCutout::FromBox(const Matrix4x4& localToWorld, const Vector3& center,
                                     const Vector3& size) {
  const Vector3 half = size * 0.5f;
  NavMeshCutout cutout;
  cutout.minY = Mathf::Infinity;
  cutout.maxY = Mathf::NegativeInfinity;
  std::vector<Vector3> corners;
  for (int i = 0; i < 8; ++i) {
    const Vector3 p = localToWorld.MultiplyPoint3x4(BoxCorner(center, half, i));
    corners.push_back(p);
    cutout.minY = std::min(cutout.minY, p.y);
    cutout.maxY = std::max(cutout.maxY, p.y);
  }
  cutout.footprint = HullXZ(std::move(corners));
  return cutout;
}

int NavMeshGeometry::AddVertex(const Vector3& v) {
  vertices_.insert(vertices_.end(), {v.x, v.y, v.z});
  return vertexCount() - 1;
}

void NavMeshGeometry::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c) {
  const int ia = AddVertex(a), ib = AddVertex(b), ic = AddVertex(c);
  triangles_.insert(triangles_.end(), {ia, ib, ic});
}

void NavMeshGeometry::AddOutwardTriangle(int a, int b, int c, const Vector3& outward) {
  auto at = [this](int i) { return Vector3(vertices_[i * 3], vertices_[i * 3 + 1], vertices_[i * 3 + 2]); };
  const Vector3 normal = Vector3::Cross(at(b) - at(a), at(c) - at(a));
  if (Vector3::Dot(normal, outward) < 0.0f) std::swap(b, c);
  triangles_.insert(triangles_.end(), {a, b, c});
}

// The outward direction of each face is its local normal carried into world space by the linear part
// of the matrix: for rotation times (possibly negative) scale this keeps a positive dot product with
// the true world normal, so mirrored and flat boxes come out right too.
void NavMeshGeometry::AddBox(const Matrix4x4& localToWorld, const Vector3& center, const Vector3& size) {
  const Vector3 half = size * 0.5f;
  int corner[8];
  for (int i = 0; i < 8; ++i) corner[i] = AddVertex(localToWorld.MultiplyPoint3x4(BoxCorner(center, half, i)));
  struct Face {
    int a, b, c, d;  // corners around the face
    Vector3 normal;
  };
  static const Face kFaces[6] = {
      {0, 2, 6, 4, Vector3::left},  {1, 3, 7, 5, Vector3::right}, {0, 1, 5, 4, Vector3::down},
      {2, 3, 7, 6, Vector3::up},    {0, 1, 3, 2, Vector3::back},  {4, 5, 7, 6, Vector3::forward},
  };
  for (const Face& f : kFaces) {
    const Vector3 outward = localToWorld.MultiplyVector(f.normal);
    AddOutwardTriangle(corner[f.a], corner[f.b], corner[f.c], outward);
    AddOutwardTriangle(corner[f.a], corner[f.c], corner[f.d], outward);
  }
}

void NavMeshGeometry::AddCapsule(const Matrix4x4& localToWorld, const Vector3& center, float radius,
                                 float height, int axis) {
  constexpr int kSegments = 8;  // around the axis
  constexpr int kRings = 3;     // latitude steps from a pole to the equator
  const int along = std::clamp(axis, 0, 2);
  const float halfCylinder = std::max(0.0f, height * 0.5f - radius);
  // A local point `level` along the axis, `distance` from it, at angle `phi` around it.
  auto local = [&](float level, float distance, float phi) {
    Vector3 p;
    p[along] = level;
    p[(along + 1) % 3] = distance * std::sin(phi);
    p[(along + 2) % 3] = distance * std::cos(phi);
    return center + p;
  };

  // Latitude rings (level along the axis, distance from it) from the bottom pole to the top pole.
  struct Ring {
    float level, distance;
  };
  std::vector<Ring> rings;
  for (int i = 0; i <= kRings; ++i) {
    const float angle = Mathf::PI * 0.5f * static_cast<float>(i) / kRings;
    rings.push_back({-halfCylinder - radius * std::cos(angle), radius * std::sin(angle)});
  }
  // A sphere shares its equator between the halves.
  for (int i = halfCylinder > 0.0f ? kRings : kRings - 1; i >= 0; --i) {
    const float angle = Mathf::PI * 0.5f * static_cast<float>(i) / kRings;
    rings.push_back({halfCylinder + radius * std::cos(angle), radius * std::sin(angle)});
  }

  // Poles are single vertices.
  std::vector<std::vector<int>> ids(rings.size());
  for (size_t r = 0; r < rings.size(); ++r) {
    const bool pole = r == 0 || r + 1 == rings.size();
    for (int s = 0; s < (pole ? 1 : kSegments); ++s) {
      const float phi = 2.0f * Mathf::PI * static_cast<float>(s) / kSegments;
      ids[r].push_back(AddVertex(localToWorld.MultiplyPoint3x4(local(rings[r].level, rings[r].distance, phi))));
    }
  }
  auto at = [&](size_t r, int s) { return ids[r].size() == 1 ? ids[r][0] : ids[r][s % kSegments]; };
  for (size_t r = 0; r + 1 < rings.size(); ++r) {
    for (int s = 0; s < kSegments; ++s) {
      // Outward: from the nearest point of the axis segment toward the middle of the quad.
      const float phi = 2.0f * Mathf::PI * (static_cast<float>(s) + 0.5f) / kSegments;
      const float h = (rings[r].level + rings[r + 1].level) * 0.5f;
      const float d = (rings[r].distance + rings[r + 1].distance) * 0.5f;
      const Vector3 outward = localToWorld.MultiplyVector(
          local(h, d, phi) - local(std::clamp(h, -halfCylinder, halfCylinder), 0.0f, 0.0f));
      const int a = at(r, s), b = at(r, s + 1), c = at(r + 1, s + 1), e = at(r + 1, s);
      if (a != b) AddOutwardTriangle(a, b, c, outward);
      if (c != e) AddOutwardTriangle(a, c, e, outward);
    }
  }
}

void NavMeshGeometry::Clear() {
  vertices_.clear();
  triangles_.clear();
}

Bounds NavMeshGeometry::bounds() const {
  if (vertices_.empty()) return {};
  Vector3 lo(vertices_[0], vertices_[1], vertices_[2]), hi = lo;
  for (size_t i = 3; i < vertices_.size(); i += 3) {
    const Vector3 v(vertices_[i], vertices_[i + 1], vertices_[i + 2]);
    lo = Vector3::Min(lo, v);
    hi = Vector3::Max(hi, v);
  }
  Bounds b;
  b.SetMinMax(lo, hi);
  return b;
}
