#pragma once
// NavMeshSurface: builds a navigation mesh from the colliders on chosen layers and hands it to the
// engine's agents.
//
// BuildNavMesh() gathers the world-space shape of every enabled collider on an active object whose
// layer is in layerMask (triggers are not solid and are left out; spheres and capsules are
// approximated by small meshes), cuts out every enabled NavMeshObstacle, and builds the mesh at once.
// The new mesh replaces the current one and agents plan again. A build that finds nothing walkable
// logs a debug line and leaves no mesh. The mesh is current while the surface is enabled.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshGeometry.h"

enum class CollectObjects {
  All,       // every collider in the running engine
  Children,  // colliders on this object and below it
};

class NavMeshSurface : public Behaviour {
 public:
  int layerMask = ~0;  // bit n set: colliders on layer n are walkable geometry
  CollectObjects collectObjects = CollectObjects::All;
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentMaxClimb = 0.4f;
  float agentMaxSlope = 45.0f;
  float cellSize = 1.0f / 6.0f;
  float cellHeight = 0.1f;
  float minRegionArea = 2.0f;

  // True when a mesh was built.
  bool BuildNavMesh();
  // Drops this surface's mesh (agents on it stay put).
  void RemoveData();
  const NavMeshData* navMeshData() const { return data_.get(); }

  // The triangles and cut-outs the next build would use.
  NavMeshGeometry CollectGeometry() const;
  std::vector<NavMeshCutout> CollectCutouts() const;
  NavMeshBuildSettings buildSettings() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<const NavMeshData> data_;
};
