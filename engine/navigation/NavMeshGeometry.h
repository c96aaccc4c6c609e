#pragma once
// NavMeshGeometry: world-space triangles that a navigation mesh is built from, and the volumes cut
// out of it. Triangles keep the winding they are given; the shape helpers emit every face with its
// normal (v1 - v0) x (v2 - v0) pointing out of the solid, which is how the builder tells the top of a
// box (walkable) from its underside.

#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

// A volume removed from the walkable area: a convex footprint on the XZ plane between two heights.
struct NavMeshCutout {
  std::vector<Vector3> footprint;  // convex, counter-clockwise seen from above (y of each point unused)
  float minY = 0.0f;
  float maxY = 0.0f;

  // The footprint and height range of a box given in local space and placed by `localToWorld`.
  static NavMeshCutout FromBox(const Matrix4x4& localToWorld, const Vector3& center, const Vector3& size);
};

class NavMeshGeometry {
 public:
  void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c);
  // A box of `size` around `center` in local space, placed by `localToWorld` (12 triangles).
  void AddBox(const Matrix4x4& localToWorld, const Vector3& center, const Vector3& size);
  // A capsule along the local axis (0 = x, 1 = y, 2 = z) with `height` end to end; a height of at
  // most twice the radius is a sphere. Approximated by a closed mesh of a few rings.
  void AddCapsule(const Matrix4x4& localToWorld, const Vector3& center, float radius, float height,
                  int axis);
  void AddSphere(const Matrix4x4& localToWorld, const Vector3& center, float radius) {
    AddCapsule(localToWorld, center, radius, 0.0f, 1);
  }
  void Clear();

  bool empty() const { return triangles_.empty(); }
  int vertexCount() const { return static_cast<int>(vertices_.size() / 3); }
  int triangleCount() const { return static_cast<int>(triangles_.size() / 3); }
  const std::vector<float>& vertices() const { return vertices_; }  // x, y, z per vertex
  const std::vector<int>& triangles() const { return triangles_; }  // three vertex indices each
  Bounds bounds() const;

 private:
  int AddVertex(const Vector3& v);
  // Adds a triangle whose normal must point away from `inside`; flips it when it does not.
  void AddOutwardTriangle(int a, int b, int c, const Vector3& inside);

  std::vector<float> vertices_;
  std::vector<int> triangles_;
};
