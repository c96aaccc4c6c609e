#pragma once
// NavMeshData: one built navigation mesh (a single Detour tile) with the settings it was built for.
// It owns the Detour mesh and frees it on destruction.

#include <memory>

#include "engine/math/Bounds.h"
#include "engine/navigation/NavMeshBuildSettings.h"

class dtNavMesh;

class NavMeshData {
 public:
  // Takes ownership of `mesh` (allocated by dtAllocNavMesh).
  NavMeshData(dtNavMesh* mesh, const NavMeshBuildSettings& settings, const Bounds& bounds,
              int polygonCount);
  ~NavMeshData();
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;

  // Detour takes the mesh by non-const pointer even where it only reads it (the crowd).
  dtNavMesh& detourMesh() const { return *mesh_; }
  const NavMeshBuildSettings& settings() const { return settings_; }
  const Bounds& bounds() const { return bounds_; }  // of the polygons
  int polygonCount() const { return polygonCount_; }

 private:
  dtNavMesh* mesh_;
  NavMeshBuildSettings settings_;
  Bounds bounds_;
  int polygonCount_;
};
