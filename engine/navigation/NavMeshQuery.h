#pragma once
// NavMeshQuery: searches on one navigation mesh — the nearest point on the mesh, polygon paths and
// their corner paths. It keeps a node pool for the searches, so one query serves one thread.

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshPathStatus.h"

class NavMeshData;

// A point on the mesh and the polygon it lies on.
struct NavMeshPoint {
  dtPolyRef polygon = 0;
  Vector3 position;
};

struct NavMeshPath {
  NavMeshPathStatus status = NavMeshPathStatus::Invalid;
  std::vector<Vector3> corners;  // start, turning points, end
  float length() const;
};

class NavMeshQuery {
 public:
  static constexpr int kMaxPathPolygons = 256;

  explicit NavMeshQuery(const NavMeshData& data, int maxSearchNodes = 4096);
  ~NavMeshQuery();
  NavMeshQuery(const NavMeshQuery&) = delete;
  NavMeshQuery& operator=(const NavMeshQuery&) = delete;

  // The point of the mesh nearest to `point` within the box of `halfExtents` around it.
  bool SamplePosition(const Vector3& point, const Vector3& halfExtents, NavMeshPoint& hit) const;
  // Polygons from `start` toward `end`. A partial result ends at the polygon nearest to `end`, and
  // `reached` is moved onto it.
  NavMeshPathStatus FindPolygonPath(const NavMeshPoint& start, const NavMeshPoint& end,
                                    std::vector<dtPolyRef>& polygons, Vector3& reached) const;
  // The corner path from `from` to `to`, both first moved onto the mesh within `halfExtents`.
  NavMeshPath CalculatePath(const Vector3& from, const Vector3& to, const Vector3& halfExtents) const;
  // The corners along a polygon path from `from` to `to`.
  std::vector<Vector3> Corners(const Vector3& from, const Vector3& to, const dtPolyRef* polygons,
                               int polygonCount) const;

  dtNavMeshQuery& detour() { return *query_; }
  const dtQueryFilter& filter() const { return filter_; }

 private:
  dtNavMeshQuery* query_;
  dtQueryFilter filter_;
};
