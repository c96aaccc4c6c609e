#pragma once
// NavMeshObstacle: a box cut out of the navigation mesh when a surface builds it. Agents keep their
// radius away from it. Changes (moving it, enabling or disabling it) count at the next build; a
// disabled obstacle or one on an inactive object cuts nothing.

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshGeometry.h"

enum class NavMeshObstacleShape { Box };

class NavMeshObstacle : public Behaviour {
 public:
  NavMeshObstacleShape shape = NavMeshObstacleShape::Box;
  Vector3 center = Vector3::zero;  // local space
  Vector3 size = Vector3::one;     // local space

  // The volume it removes, in world space.
  NavMeshCutout WorldCutout() const;
};
