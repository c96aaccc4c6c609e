#pragma once
// NavMeshPathFollower: one agent's planned way — the polygon corridor to its target, kept in step with
// the agent's position, giving the next corners to steer to and the distance left.

#include <DetourPathCorridor.h>

#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshQuery.h"

class NavMeshPathFollower {
 public:
  static constexpr int kMaxCorners = 4;

  struct Corners {
    Vector3 points[kMaxCorners];
    int count = 0;
    bool lastIsTarget = false;  // the last corner is the end of the path
  };

  NavMeshPathFollower();

  // Plans the whole way from `start` to `target` now. False (and no path) when none exists.
  bool Plan(NavMeshQuery& query, const NavMeshPoint& start, const NavMeshPoint& target);
  void Clear();

  bool active() const { return active_; }
  NavMeshPathStatus status() const { return active_ ? status_ : NavMeshPathStatus::Invalid; }
  // The end of the corridor: the target, or the reachable point nearest to it.
  Vector3 target() const;
  Vector3 position() const;

  // Moves along the corridor toward `position` (the agent's new place on the mesh).
  void MoveTo(NavMeshQuery& query, const Vector3& position);
  Corners NextCorners(NavMeshQuery& query);
  // Shortens the corridor when `next` is in plain view within `range`.
  void ShortcutToward(NavMeshQuery& query, const Vector3& next, float range);
  // Length of the corner path from the current position to the end.
  float RemainingDistance(const NavMeshQuery& query) const;

 private:
  dtPathCorridor corridor_;
  NavMeshPathStatus status_ = NavMeshPathStatus::Invalid;
  bool active_ = false;
};
