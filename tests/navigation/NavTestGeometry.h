#pragma once
// Shared shapes and checks for the navigation tests.

#include <memory>

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshQuery.h"

namespace navtest {

inline Matrix4x4 Pose(const Vector3& position, const Quaternion& rotation = Quaternion::identity,
                      const Vector3& scale = Vector3::one) {
  return Matrix4x4::TRS(position, rotation, scale);
}

// A floor of `side` x `side` whose top is at height `top`, one unit thick.
inline void AddFloor(NavMeshGeometry& geometry, float side, float top = 0.0f, const Vector3& at = Vector3::zero) {
  geometry.AddBox(Pose(at + Vector3(0.0f, top - 0.5f, 0.0f)), Vector3::zero, Vector3(side, 1.0f, side));
}

inline std::unique_ptr<NavMeshData> Build(const NavMeshGeometry& geometry,
                                          const std::vector<NavMeshCutout>& cutouts = {},
                                          const NavMeshBuildSettings& settings = {}) {
  return BuildNavMeshData(geometry, cutouts, settings).data;
}

// Whether the segment a-b crosses the box's footprint on the XZ plane (slab test).
inline bool SegmentCrossesXZ(const Vector3& a, const Vector3& b, const Bounds& box) {
  float t0 = 0.0f, t1 = 1.0f;
  const float start[2] = {a.x, a.z}, delta[2] = {b.x - a.x, b.z - a.z};
  const float lo[2] = {box.min().x, box.min().z}, hi[2] = {box.max().x, box.max().z};
  for (int axis = 0; axis < 2; ++axis) {
    if (std::fabs(delta[axis]) < 1e-9f) {
      if (start[axis] < lo[axis] || start[axis] > hi[axis]) return false;
      continue;
    }
    float enter = (lo[axis] - start[axis]) / delta[axis], exit = (hi[axis] - start[axis]) / delta[axis];
    if (enter > exit) std::swap(enter, exit);
    t0 = std::max(t0, enter);
    t1 = std::min(t1, exit);
    if (t0 > t1) return false;
  }
  return true;
}

inline bool PathCrossesXZ(const std::vector<Vector3>& corners, const Bounds& box) {
  for (size_t i = 1; i < corners.size(); ++i) {
    if (SegmentCrossesXZ(corners[i - 1], corners[i], box)) return true;
  }
  return false;
}

}  // namespace navtest
