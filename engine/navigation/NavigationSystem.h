#pragma once
// NavigationSystem: the engine's navigation state — the current mesh, its query and the crowd that
// steers every enabled agent. Reached through engine.System<NavigationSystem>().
//
// One mesh is current at a time: the latest one a surface built (or re-enabled). Replacing it puts
// every agent on the new mesh and plans its destination again.

#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshQuery.h"

class dtCrowd;
class Engine;
class NavMeshAgent;

class NavigationSystem : public EngineSystem {
 public:
  explicit NavigationSystem(Engine& engine);
  ~NavigationSystem() override;

  void SetNavMesh(std::shared_ptr<const NavMeshData> data);
  // Removes `data` when it is the current mesh; agents then stay put until another one arrives.
  void RemoveNavMesh(const NavMeshData* data);
  const NavMeshData* navMesh() const { return data_.get(); }
  // Searches on the current mesh; null without one.
  NavMeshQuery* query() { return query_.get(); }

  // Steers the agents one frame and writes their transforms.
  void OnAfterUpdate() override;

 private:
  friend class NavMeshAgent;
  struct CrowdDeleter {
    void operator()(dtCrowd* crowd) const;
  };

  void Register(NavMeshAgent& agent);
  void Unregister(NavMeshAgent& agent);
  bool RequestDestination(NavMeshAgent& agent, const Vector3& target);
  bool Warp(NavMeshAgent& agent, const Vector3& position);
  void ResetPath(NavMeshAgent& agent);
  void Freeze(NavMeshAgent& agent);

  // Puts the agent into the crowd at the mesh point nearest to `position` (replacing its old place);
  // plans its kept destination. False when no mesh is near.
  bool Place(NavMeshAgent& agent, const Vector3& position);
  void RemoveFromCrowd(NavMeshAgent& agent);
  bool PlanPath(NavMeshAgent& agent);
  // (Re)creates the crowd for the current mesh, large enough for every agent, and places them.
  void RebuildCrowd();
  bool CrowdFits(const NavMeshAgent& agent) const;
  void ApplyParameters(NavMeshAgent& agent);
  Vector3 DesiredVelocity(NavMeshAgent& agent, float deltaTime);
  void Arrive(NavMeshAgent& agent);
  void WriteTransform(NavMeshAgent& agent, float deltaTime);
  Vector3 CrowdPosition(const NavMeshAgent& agent) const;
  Vector3 CrowdVelocity(const NavMeshAgent& agent) const;

  Engine& engine_;
  std::shared_ptr<const NavMeshData> data_;
  std::unique_ptr<NavMeshQuery> query_;
  std::unique_ptr<dtCrowd, CrowdDeleter> crowd_;
  int crowdCapacity_ = 0;
  float crowdRadius_ = 0.0f;
  std::vector<NavMeshAgent*> agents_;  // enabled agents, in the order they were enabled
};
