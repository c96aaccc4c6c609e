#pragma once
// Geometry of the built-in primitive meshes (see Mesh.h for their sizes).

#include "engine/render/Mesh.h"

MeshData BuildPrimitive(PrimitiveType type);
