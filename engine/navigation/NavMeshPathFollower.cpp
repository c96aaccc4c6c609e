/*
 * Keeps a Detour path corridor for one agent: Plan fills it from a polygon search, MoveTo drags
 * its start along with the agent, and NextCorners and RemainingDistance read it. Clear only lowers
 * active_ and leaves the old polygons in place. The query passed in must belong to the mesh the
 * corridor was planned on, as polygon references do not carry over.
 */
#include "engine/navigation/NavMeshPathFollower.h"

#include <new>
#include <vector>

#include "engine/navigation/DetourVector.h"

NavMeshPathFollower::NavMeshPathFollower() {
  if (!corridor_.init(NavMeshQuery::kMaxPathPolygons)) throw std::bad_alloc();
}

bool NavMeshPathFollower::Plan(NavMeshQuery& query, const NavMeshPoint& start, const NavMeshPoint& target) {
  std::vector<dtPolyRef> polygons;
  Vector3 reached;
  status_ = query.FindPolygonPath(start, target, polygons, reached);
  // setCorridor sets only the target and the polygons, so the corridor's position has to come from
  // this reset.
  corridor_.reset(start.polygon, DetourVector(start.position));
  active_ = status_ != NavMeshPathStatus::Invalid;
  if (active_) corridor_.setCorridor(DetourVector(reached), polygons.data(), static_cast<int>(polygons.size()));
  return active_;
}

void NavMeshPathFollower::Clear() { active_ = false; }

Vector3 NavMeshPathFollower::target() const {
  return FromDetour(corridor_.getTarget());
}

Vector3 NavMeshPathFollower::position() const {
  return FromDetour(corridor_.getPos());
}

void NavMeshPathFollower::MoveTo(NavMeshQuery& query, const Vector3& position) {
  corridor_.movePosition(DetourVector(position), &query.detour(), &query.filter());
}

NavMeshPathFollower::Corners NavMeshPathFollower::NextCorners(NavMeshQuery& query) {
  Corners corners;
  if (!active_) return corners;
  float points[kMaxCorners * 3];
  unsigned char flags[kMaxCorners];
  dtPolyRef polygons[kMaxCorners];
  corners.count = corridor_.findCorners(points, flags, polygons, kMaxCorners, &query.detour(), &query.filter());
  for (int i = 0; i < corners.count; ++i) corners.points[i] = FromDetour(&points[i * 3]);
  // Detour flags the corner that ends the path; while more corners lie ahead than fit in the
  // buffer, the flag is missing.
  corners.lastIsTarget = corners.count > 0 && (flags[corners.count - 1] & DT_STRAIGHTPATH_END) != 0;
  return corners;
}

void NavMeshPathFollower::ShortcutToward(NavMeshQuery& query, const Vector3& next, float range) {
  corridor_.optimizePathVisibility(DetourVector(next), range, &query.detour(), &query.filter());
}

float NavMeshPathFollower::RemainingDistance(const NavMeshQuery& query) const {
  if (!active_) return 0.0f;
  NavMeshPath path;
  path.corners = query.Corners(position(), target(), corridor_.getPath(), corridor_.getPathCount());
  return path.length();
}
