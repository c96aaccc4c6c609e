#pragma once
// BuildNavMeshData: the voxel pipeline from triangles to a single-tile navigation mesh.
// Triangles flatter than the slope limit are walkable; cut-outs are removed before the walkable area
// is shrunk by the agent radius, so agents keep their radius away from them as from walls.

#include <memory>
#include <string>
#include <vector>

#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshGeometry.h"

struct NavMeshBuildResult {
  std::unique_ptr<NavMeshData> data;  // none when nothing walkable was found or the build failed
  std::string problem;                // why there is no data
};

NavMeshBuildResult BuildNavMeshData(const NavMeshGeometry& geometry,
                                    const std::vector<NavMeshCutout>& cutouts,
                                    const NavMeshBuildSettings& settings);
