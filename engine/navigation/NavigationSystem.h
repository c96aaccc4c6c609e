#pragma once
// NavigationSystem: the engine's navigation state — the current mesh, its query and the crowd that
// steers every enabled agent. Reached through engine.System<NavigationSystem>().
//
// One mesh is current at a time: the one added last (a surface adds its mesh when it builds or is
// enabled, and removes it when disabled; the mesh added before it is current again). A change of mesh
// puts every agent on the new one and plans its destination again.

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

  // Makes `data` current; `replacing` (an older build of the same surface) is dropped.
  void AddNavMesh(std::shared_ptr<const NavMeshData> data, const NavMeshData* replacing = nullptr);
  // Without a mesh agents stay put until one is added.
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

  // Makes the last added mesh current.
  void SwitchMesh();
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
  std::vector<std::shared_ptr<const NavMeshData>> meshes_;  // in the order they were added
  std::shared_ptr<const NavMeshData> data_;                 // the current one
  std::unique_ptr<NavMeshQuery> query_;
  std::unique_ptr<dtCrowd, CrowdDeleter> crowd_;
  int crowdCapacity_ = 0;
  float crowdRadius_ = 0.0f;
  std::vector<NavMeshAgent*> agents_;  // enabled agents, in the order they were enabled
};
