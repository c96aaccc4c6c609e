/*
 * Keeps a finished Detour mesh with its settings, and returns it through Detour's own free
 * function.
 */
#include "engine/navigation/NavMeshData.h"

#include <DetourNavMesh.h>

NavMeshData::NavMeshData(dtNavMesh* mesh, const NavMeshBuildSettings& settings, const Bounds& bounds,
                         int polygonCount)
    : mesh_(mesh), settings_(settings), bounds_(bounds), polygonCount_(polygonCount) {}

NavMeshData::~NavMeshData() { dtFreeNavMesh(mesh_); }
