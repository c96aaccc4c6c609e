/*
 * Collects colliders and obstacles from the scene, passes them with the settings to the builder
 * and publishes the result to the navigation system. Surface and system share ownership of the
 * mesh. OnDisable withdraws it but keeps data_, so OnEnable can hand it back without a new build,
 * whereas RemoveData lets go of it.
 */
#include "engine/navigation/NavMeshSurface.h"

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/ColliderGeometry.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/Collider.h"

namespace {
// Switched on and on an active object; read from the flags so that it also holds inside a scene build,
// before OnEnable has run.
bool IsOn(const Component& c) {
  return c.IsEnabledSelf() && c.gameObject().activeInHierarchy() && !c.gameObject().isDestroying();
}
}  // namespace

NavMeshBuildSettings NavMeshSurface::buildSettings() const {
  NavMeshBuildSettings s;
  s.agentRadius = agentRadius;
  s.agentHeight = agentHeight;
  s.agentMaxClimb = agentMaxClimb;
  s.agentMaxSlope = agentMaxSlope;
  s.cellSize = cellSize;
  s.cellHeight = cellHeight;
  s.minRegionArea = minRegionArea;
  return s;
}

NavMeshGeometry NavMeshSurface::CollectGeometry() const {
  const std::vector<Collider*> colliders = collectObjects == CollectObjects::Children
                                               ? GetComponentsInChildren<Collider>()
                                               : engine().FindObjectsOfType<Collider>();
  NavMeshGeometry geometry;
  for (const Collider* collider : colliders) {
    const int layer = collider->gameObject().layer();
    // The unsigned shift brings in zeros instead of sign bits for a mask such as ~0. With mask 5,
    // layer 2 gives 5 >> 2 = 1 and is taken; layer 1 gives 2, whose lowest bit is 0, and is
    // skipped.
    if (!IsOn(*collider) || collider->isTrigger() || ((static_cast<unsigned>(layerMask) >> layer) & 1u) == 0) {
      continue;
    }
    AppendColliderGeometry(*collider, geometry);
  }
  return geometry;
}

std::vector<NavMeshCutout> NavMeshSurface::CollectCutouts() const {
  std::vector<NavMeshCutout> cutouts;
  for (const NavMeshObstacle* obstacle : engine().FindObjectsOfType<NavMeshObstacle>()) {
    if (IsOn(*obstacle)) cutouts.push_back(obstacle->WorldCutout());
  }
  return cutouts;
}

bool NavMeshSurface::BuildNavMesh() {
  NavMeshBuildResult result = BuildNavMeshData(CollectGeometry(), CollectCutouts(), buildSettings());
  if (!result.data) {
    RemoveData();
    Debug::LogDebug(fmt::format("NavMeshSurface '{}' built no navigation mesh: {}", name(), result.problem));
    return false;
  }
  // Holds the previous mesh until AddNavMesh has swapped it for the new one. Both happen in one
  // call, so agents move over once instead of losing their mesh in between.
  const std::shared_ptr<const NavMeshData> old = std::move(data_);
  data_ = std::move(result.data);
  // A disabled surface just stores the mesh; OnEnable publishes it later.
  if (isActiveAndEnabled()) engine().System<NavigationSystem>().AddNavMesh(data_, old.get());
  return true;
}

void NavMeshSurface::RemoveData() {
  if (!data_) return;
  if (NavigationSystem* system = engine().FindSystem<NavigationSystem>()) system->RemoveNavMesh(data_.get());
  data_.reset();
}

void NavMeshSurface::OnEnable() {
  if (data_) engine().System<NavigationSystem>().AddNavMesh(data_);
}

void NavMeshSurface::OnDisable() {
  if (NavigationSystem* system = engine().FindSystem<NavigationSystem>()) system->RemoveNavMesh(data_.get());
}
