#pragma once
// NavMeshBuildSettings: the agent size and voxel resolution one navigation mesh is built for.
// Defaults suit the game's unit blocks: six voxels per block edge (a third of the default radius),
// so block faces fall on voxel boundaries.

struct NavMeshBuildSettings {
  float agentRadius = 0.5f;    // walkable area keeps this far from walls and cut-outs
  float agentHeight = 2.0f;    // clearance needed above a floor
  float agentMaxClimb = 0.4f;  // highest step between floors that still connects them
  float agentMaxSlope = 45.0f; // steepest walkable surface, degrees
  float cellSize = 1.0f / 6.0f;  // horizontal voxel size
  float cellHeight = 0.1f;       // vertical voxel size
  float minRegionArea = 2.0f;    // isolated islands smaller than this (square units) are dropped
};
