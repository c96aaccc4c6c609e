#pragma once
// DirtBlock: one cube of the quarry, the concrete interactable item. It counts the attempts of the
// grinders while it is destructible and decides from its level and the grinder's level how many
// attempts destroy it. The destroying attempt reports progress and colour, may drop a gem, raises
// Desctructed and (on the bonus level) pays gold; then the block hands its place to pooled debris,
// deactivates its object and raises OnItemDisabled.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "game/crusher/InteractableItemBase.h"

class Material;
class NavMeshObstacle;
class Renderer;

// Progress of the destroying attempt (count / (required - 1), unclamped) and the block's colour.
using OnDirtBlockInteractionEventHandler = Handler<float, Color>;

class DirtBlock : public InteractableItemBase {
 public:
  static constexpr int32_t BONUS_LEVEL_GOLD_REWARD = 60;

  // One renderer of the block's two visual variants.
  struct BlockRendererData {
    Ref<Renderer> rend;
    int32_t targetMaterialIndex = 0;  // which of the renderer's materials is the block material
    bool isPrimary = false;
  };

  // ---- scene settings ----
  int32_t interactionsForDestroy = 0;
  float itemDropChance = 0.3f;
  // Visual Data
  std::vector<BlockRendererData> blockRenderers;
  // Navmesh Data: a child carrying the block's walkable surface.
  Ref<GameObject> navmeshSurfaceGO;
  // Drop Preview Data: a preview gem inside the block, tinted a darker shade of the block.
  Ref<Transform> dropPreviewGO;
  // Switched off when the block becomes destructible.
  Ref<NavMeshObstacle> _obstacleCollider;
  // Bonus-level blocks pay gold directly.
  bool _isBonusLevel = false;

  // Hue stored by the procedural quarry for the gems of this block.
  float droppedItemColorHValue = -1.0f;

  Event<float, Color> OnInteractionTick;
  Event<> OnItemStateReset;
  Event<bool> OnDestructabilityToggled;

  bool IsDestructible() const { return isDestructible; }
  int32_t CurrentInteractionCount() const { return currentInteractionCount; }

  void SetBlockInteractionLevel(int32_t value) { SetInteractionTargetLevel(value); }
  // true also switches the navigation obstacle off; false leaves it as it is.
  void SetDestructability(bool value);
  // Fresh for reuse: count 0, identity rotation, no OnItemDisabled subscribers, not destructible
  // (silently); raises OnItemStateReset. Level, cooldown and Desctructed subscribers stay.
  void ResetState();
  void SetBlockRotation(const Vector3& value);
  // Shows the variant whose isPrimary equals usePrimaryRenderer, colours every block material
  // (emission off for a transparent black emissionColour) and the preview gem a darker shade.
  void SetBlockColour(const Color& value, const Color& emissionColour, bool usePrimaryRenderer);
  void SetBlockDropGemColourHValue(float value) { droppedItemColorHValue = value; }
  void ToggleNavmeshSurface(bool value);

  // Attempts needed at grinding level `levelPlayer` against a block of `targetLevel` with base
  // count `interactionsForDestroy`; 0 or less means the first attempt destroys.
  static int64_t RequiredInteractions(int32_t levelPlayer, int32_t targetLevel,
                                      int32_t interactionsForDestroy);

  // The current colour of the first block material (white when the block has none).
  Color BlockColour() const;
  const std::vector<std::shared_ptr<Material>>& BlockMaterials() const { return blockMaterials; }
  const std::shared_ptr<Material>& PreviewItemMaterial() const { return previewItemMaterial; }

  bool TryInteract(int32_t levelPlayer) override;
  void TryDisableSelf() override;

 protected:
  void OnCreate() override;

 private:
  void DropItems();

  bool isDestructible = false;
  int32_t currentInteractionCount = 0;
  std::vector<std::shared_ptr<Material>> blockMaterials;
  std::shared_ptr<Material> previewItemMaterial;
};
