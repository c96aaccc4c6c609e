/*
 * Forwards agent requests to the NavigationSystem and answers queries from the path follower or
 * the crowd. OnEnable registers the agent; system_ and crowdIndex_ are private and not assigned
 * here, so the system, a friend, maintains them. Without a system, calls fall back to local state
 * or the transform.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshPathFollower.h"
#include "engine/navigation/NavigationSystem.h"

// Created once and never replaced here, so the other methods use path_ without a null check.
NavMeshAgent::NavMeshAgent() : path_(std::make_unique<NavMeshPathFollower>()) {}

NavMeshAgent::~NavMeshAgent() {
  if (system_) system_->Unregister(*this);
}

void NavMeshAgent::OnEnable() { engine().System<NavigationSystem>().Register(*this); }

void NavMeshAgent::OnDisable() {
  if (system_) system_->Unregister(*this);
  hasDestination_ = false;
  path_->Clear();
  // Forgets the last cause, so the same problem is logged again after re-enabling.
  lastIssue_ = Issue::None;
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
  if (!system_) {
    requested_ = target;
    return false;
  }
  return system_->RequestDestination(*this, target);
}

Vector3 NavMeshAgent::destination() const {
  // The path's target comes first because planning may have moved it from the requested point onto
  // the mesh.
  if (path_->active()) return path_->target();
  if (requested_) return *requested_;
  return transform().position();
}

void NavMeshAgent::ResetPath() {
  if (system_) {
    system_->ResetPath(*this);
  } else {
    hasDestination_ = false;
    path_->Clear();
  }
}

void NavMeshAgent::SetIsStopped(bool stopped) {
  stopped_ = stopped;
  // The flag is kept even while unregistered; only stopping calls the system, resuming just clears
  // the flag.
  if (stopped && system_) system_->Freeze(*this);
}

bool NavMeshAgent::Warp(const Vector3& position) { return system_ && system_->Warp(*this, position); }

float NavMeshAgent::remainingDistance() const {
  // Zero also covers a missing path or query, so it does not by itself prove arrival.
  if (!path_->active() || !system_ || !system_->query()) return 0.0f;
  return path_->RemainingDistance(*system_->query());
}

Vector3 NavMeshAgent::velocity() const {
  // Relies on crowdIndex_ being non-negative only while system_ is set.
  return isOnNavMesh() ? system_->CrowdVelocity(*this) : Vector3::zero;
}

bool NavMeshAgent::hasPath() const { return path_->active(); }

NavMeshPathStatus NavMeshAgent::pathStatus() const { return path_->status(); }

Vector3 NavMeshAgent::nextPosition() const {
  return isOnNavMesh() ? system_->CrowdPosition(*this) : transform().position();
}

Vector3 NavMeshAgent::SearchExtents() const {
  // Half sizes with a floor of 1: the default radius 0.5 and height 2 give (1, 2, 1).
  const float across = std::max(radius * 2.0f, 1.0f);
  return {across, std::max(height, 1.0f), across};
}

void NavMeshAgent::Report(Issue issue) {
  if (issue == lastIssue_) return;
  lastIssue_ = issue;
  const char* why = nullptr;
  switch (issue) {
    // None is stored but not logged, which re-arms the report: NoPath, NoPath, None, NoPath logs
    // twice. A new Issue needs its own case, as why starts null.
    case Issue::None: return;
    case Issue::NoNavMesh: why = "there is no navigation mesh"; break;
    case Issue::OffNavMesh: why = "it is not on the navigation mesh"; break;
    case Issue::DestinationOffNavMesh: why = "its destination is off the navigation mesh"; break;
    case Issue::NoPath: why = "no path leads to its destination"; break;
  }
  Debug::LogDebug(fmt::format("NavMeshAgent '{}' stays put: {}", gameObject().name(), why));
}
