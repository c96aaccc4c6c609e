/*
 * Turns the obstacle's local box into a world-space cut-out.
 */
#include "engine/navigation/NavMeshObstacle.h"

#include "engine/core/Transform.h"

NavMeshCutout NavMeshObstacle::WorldCutout() const {
  return NavMeshCutout::FromBox(transform().localToWorldMatrix(), center, size);
}
