#pragma once
// NavMeshAgent: moves its object over the engine's navigation mesh toward a destination.
//
// Paths are planned at once in SetDestination (pathPending() is always false). The navigation system
// steers every agent once per frame, after OnUpdate and the update routines (EngineSystem
// OnAfterUpdate), so a destination set in OnUpdate counts the same frame. The agent then writes its
// transform: the position on the mesh (height included) and, with updateRotation, a turn toward its
// velocity of at most angularSpeed degrees per second.
//
// Moving the transform from code places the agent there (kept destinations are planned again).
// The agent owns the transform's position: a Rigidbody on the same object should be kinematic, or the
// simulation and the agent move it in turns.
//
// Without a mesh, away from it or without a path the agent stays put and says why at debug level,
// once per cause.

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshPathStatus.h"

class NavigationSystem;
class NavMeshPathFollower;

class NavMeshAgent : public Behaviour {
 public:
  float speed = 3.5f;          // units per second
  float angularSpeed = 120.0f; // degrees per second
  float acceleration = 8.0f;   // units per second squared
  float stoppingDistance = 0.0f;
  float radius = 0.5f;
  float height = 2.0f;
  bool autoBraking = true;     // slow down to stop at the destination
  bool updateRotation = true;

  NavMeshAgent();
  ~NavMeshAgent() override;

  // Plans a path to the point of the mesh nearest to `target`. False when the agent is not on a mesh
  // or the target is off it; the destination is kept and planned again when a new mesh is built.
  bool SetDestination(const Vector3& target);
  // The end of the current path, else the last requested destination, else the agent's position.
  Vector3 destination() const;
  // Drops the path and the destination; the agent brakes to rest.
  void ResetPath();

  bool isStopped() const { return stopped_; }
  // A stopped agent halts at once and keeps its path.
  void SetIsStopped(bool stopped);

  // Moves the agent to the point of the mesh nearest to `position` and drops its path. False when
  // there is no mesh near it; the agent then stays where it is.
  bool Warp(const Vector3& position);

  // Distance along the path to its end; 0 without a path.
  float remainingDistance() const;
  Vector3 velocity() const;
  bool hasPath() const;
  bool pathPending() const { return false; }
  NavMeshPathStatus pathStatus() const;
  bool isOnNavMesh() const { return crowdIndex_ >= 0; }
  // The agent's place on the mesh (where its transform is put at the end of the frame).
  Vector3 nextPosition() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationSystem;

  enum class Issue { None, NoNavMesh, OffNavMesh, DestinationOffNavMesh, NoPath };
  // Logs the cause once, when it differs from the last one.
  void Report(Issue issue);
  // Half size of the box searched for the mesh around the agent or its destination.
  Vector3 SearchExtents() const;

  NavigationSystem* system_ = nullptr;
  std::unique_ptr<NavMeshPathFollower> path_;
  int crowdIndex_ = -1;
  bool stopped_ = false;
  bool hasDestination_ = false;
  std::optional<Vector3> requested_;  // the last destination asked for
  uint32_t writtenVersion_ = 0;  // transform version after the agent last wrote it
  Issue lastIssue_ = Issue::None;
};
