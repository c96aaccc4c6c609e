#pragma once
// BlockContainer: per layer, the blocks still standing, for the helper bots. Answers "nearest
// standing block of the current layer", deactivates each layer's level plane once the layer is
// passed (vehicles drop to the next plane) and rebuilds the bots' navigation mesh when a layer is
// cleared. The generator fills it (_quarryLevels, then SubscribeEvents).

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/crusher/InteractableItemBase.h"
#include "game/quarry/LevelQuarry.h"

class CurrentLevelController;
class NavMeshSurface;

class BlockContainer : public Behaviour {
 public:
  // ---- scene settings ----
  Ref<CurrentLevelController> _currentLevelController;
  Ref<NavMeshSurface> _nawMeshSurface;  // optional: without it every rebuild is skipped
  std::vector<Ref<GameObject>> _levelPlanes;  // index = layer

  // Filled by the generator, index = layer.
  std::vector<LevelQuarry> _quarryLevels;

  std::vector<LevelQuarry>& GetQuarryLevels() { return _quarryLevels; }
  CurrentLevelController* GetCurrencyController() const { return _currentLevelController.get(); }
  int32_t CurrentLevelQuarry() const { return _currentLevelQuarry; }

  // Follows the controller's layer clears, forgets items as they are destroyed, rebuilds the mesh.
  void SubscribeEvents();
  // The standing item of the current layer nearest to `mainPos` (first of equals wins); the first
  // item when none is active; none when the current layer has no items or all layers are passed.
  InteractableItemBase* GetBlock(const Transform& mainPos) const;
  // Drops the item from the current layer's list.
  void Remove(InteractableItemBase* itemBase);
  // On a layer clear: the passed layer's plane goes, the next layer becomes current.
  void SetPositionNavMesh();

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  void RebuildNavMesh();
  LevelQuarry* CurrentQuarry();
  const LevelQuarry* CurrentQuarry() const;

  int32_t _currentLevelQuarry = 0;
};
