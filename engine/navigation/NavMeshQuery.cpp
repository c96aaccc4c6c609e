/*
 * Wraps a Detour query for searches on one mesh, which must outlive it. CalculatePath runs the
 * whole chain: both ends are sampled onto the mesh, FindPolygonPath links them by polygons, and
 * Corners pulls that chain into turning points. A path follower uses the last two steps on their
 * own.
 */
#include "engine/navigation/NavMeshQuery.h"

#include <cmath>
#include <stdexcept>

#include "engine/navigation/DetourVector.h"
#include "engine/navigation/NavMeshData.h"


float NavMeshPath::length() const {
  float total = 0.0f;
  // Starts at the second corner, so a path of one corner or none has length 0.
  for (size_t i = 1; i < corners.size(); ++i) total += Vector3::Distance(corners[i - 1], corners[i]);
  return total;
}

NavMeshQuery::NavMeshQuery(const NavMeshData& data, int maxSearchNodes) : query_(dtAllocNavMeshQuery()) {
  if (!query_ || dtStatusFailed(query_->init(&data.detourMesh(), maxSearchNodes))) {
    // The destructor does not run when the constructor throws, so the query is freed here;
    // Detour's free function accepts null.
    dtFreeNavMeshQuery(query_);
    throw std::bad_alloc();
  }
}

NavMeshQuery::~NavMeshQuery() { dtFreeNavMeshQuery(query_); }

bool NavMeshQuery::SamplePosition(const Vector3& point, const Vector3& halfExtents, NavMeshPoint& hit) const {
  const DetourVector center(point), extents(halfExtents);
  float nearest[3];
  dtPolyRef ref = 0;
  // A search that finds no polygon still counts as a success and leaves ref at 0, hence the second
  // test.
  if (dtStatusFailed(query_->findNearestPoly(center, extents, &filter_, &ref, nearest)) || !ref) return false;
  // Detour picks polygons by their quantised (grown) bounds, so the nearest point can lie a little
  // outside the box; such a point does not count.
  const Vector3 found = FromDetour(nearest);
  constexpr float kSlack = 1e-4f;
  // With a half extent of 1 around x = 5, a hit at x = 6.05 is refused, while 6.00005 passes as
  // rounding.
  if (std::fabs(found.x - point.x) > halfExtents.x + kSlack || std::fabs(found.y - point.y) > halfExtents.y + kSlack ||
      std::fabs(found.z - point.z) > halfExtents.z + kSlack) {
    return false;
  }
  hit.polygon = ref;
  hit.position = found;
  return true;
}

NavMeshPathStatus NavMeshQuery::FindPolygonPath(const NavMeshPoint& start, const NavMeshPoint& end,
                                                std::vector<dtPolyRef>& polygons, Vector3& reached) const {
  const DetourVector from(start.position), to(end.position);
  polygons.resize(kMaxPathPolygons);
  int count = 0;
  const dtStatus status = query_->findPath(start.polygon, end.polygon, from, to, &filter_, polygons.data(),
                                           &count, kMaxPathPolygons);
  polygons.resize(dtStatusFailed(status) ? 0 : count);
  if (polygons.empty()) return NavMeshPathStatus::Invalid;
  // Detour reports a path that stops short as a success too, so the last polygon tells a complete
  // path from a partial one.
  if (polygons.back() == end.polygon) {
    reached = end.position;
    return NavMeshPathStatus::Complete;
  }
  // The search stopped short (target unreachable, or the path too long): end as near as it got.
  float nearest[3];
  if (dtStatusFailed(query_->closestPointOnPoly(polygons.back(), to, nearest, nullptr))) {
    polygons.clear();
    return NavMeshPathStatus::Invalid;
  }
  reached = FromDetour(nearest);
  return NavMeshPathStatus::Partial;
}

std::vector<Vector3> NavMeshQuery::Corners(const Vector3& from, const Vector3& to, const dtPolyRef* polygons,
                                           int polygonCount) const {
  const DetourVector start(from), end(to);
  std::vector<float> points(kMaxPathPolygons * 3);
  int count = 0;
  if (polygonCount <= 0 ||
      dtStatusFailed(query_->findStraightPath(start, end, polygons, polygonCount, points.data(), nullptr,
                                              nullptr, &count, kMaxPathPolygons))) {
    return {};
  }
  std::vector<Vector3> corners;
  corners.reserve(count);
  for (int i = 0; i < count; ++i) corners.push_back(FromDetour(&points[i * 3]));
  return corners;
}

NavMeshPath NavMeshQuery::CalculatePath(const Vector3& from, const Vector3& to, const Vector3& halfExtents) const {
  NavMeshPath path;
  NavMeshPoint start, end;
  if (!SamplePosition(from, halfExtents, start) || !SamplePosition(to, halfExtents, end)) return path;
  std::vector<dtPolyRef> polygons;
  Vector3 reached;
  path.status = FindPolygonPath(start, end, polygons, reached);
  if (path.status == NavMeshPathStatus::Invalid) return path;
  path.corners = Corners(start.position, reached, polygons.data(), static_cast<int>(polygons.size()));
  // A route without corners gives nothing to follow, so callers get Invalid rather than a complete
  // path with an empty list.
  if (path.corners.empty()) path.status = NavMeshPathStatus::Invalid;
  return path;
}
