#pragma once
// The world-space triangles of one collider, for building navigation meshes: a box as its 12
// triangles, spheres and capsules as small closed meshes.

#include "engine/navigation/NavMeshGeometry.h"

class Collider;

void AppendColliderGeometry(const Collider& collider, NavMeshGeometry& geometry);
