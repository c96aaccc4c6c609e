/*
 * Counts interaction attempts against a level-dependent requirement and destroys the block once it
 * is met. TryInteract then reports progress, may drop a gem, marks the block destructed, notifies
 * listeners and, on a bonus level, pays gold. TryDisableSelf swaps the block for pooled debris of
 * the same colour. For reuse, ResetState clears the count and locks the block until
 * SetDestructability(true).
 */
#include "game/crusher/DirtBlock.h"

#include <limits>

#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/crusher/BreakableBlockController.h"
#include "game/economy/CurrencyController.h"
#include "game/economy/GameStatsController.h"
#include "game/stack/StackItemGenerator.h"
#include "game/stack/StackItemType.h"

namespace {
constexpr float kDropHeight = 0.5f;
constexpr float kPreviewDarkening = 0.45f;
constexpr float kNoEmission = 1e-10f;
}  // namespace

void DirtBlock::OnCreate() {
  for (const BlockRendererData& data : blockRenderers) {
    std::shared_ptr<Material> material;
    if (Renderer* renderer = data.rend.get()) {
      const auto& own = renderer->materials();
      if (data.targetMaterialIndex >= 0 && data.targetMaterialIndex < static_cast<int>(own.size())) {
        material = own[data.targetMaterialIndex];
      }
    }
    // A missing renderer or an index out of range stores null, so the list keeps the order of
    // blockRenderers and its front belongs to the first entry.
    blockMaterials.push_back(std::move(material));
  }
  if (Transform* preview = dropPreviewGO.get()) {
    if (auto* renderer = preview->GetComponent<Renderer>()) previewItemMaterial = renderer->material();
  }
}

// With 3 interactions and target level 2, a level 1 player needs 3 + 12 = 15 attempts, level 2
// needs 12, level 3 needs 3, and level 4 needs 0. Higher levels give negative results. The 64-bit
// arithmetic keeps large products from overflowing.
int64_t DirtBlock::RequiredInteractions(int32_t levelPlayer, int32_t targetLevel,
                                        int32_t interactionsForDestroy) {
  const int64_t n = interactionsForDestroy;
  const int64_t t = targetLevel;
  if (levelPlayer < targetLevel) return n + 6 * t;
  if (levelPlayer == targetLevel) return 4 * n;
  return (t - levelPlayer + 2) * n;
}

bool DirtBlock::TryInteract(int32_t levelPlayer) {
  if (!isDestructible) return false;
  const int64_t required =
      RequiredInteractions(levelPlayer, InteractionTargetLevel(), interactionsForDestroy);
  // The count saturates at the 32-bit maximum, because one more increment would overflow.
  if (currentInteractionCount < std::numeric_limits<int32_t>::max()) ++currentInteractionCount;
  // A requirement of zero or less is met by the first attempt.
  if (currentInteractionCount < required) return false;

  // One attempt short of destruction reads 1; a single required attempt reads infinity and fewer
  // read negative. Listeners clamp or ignore it.
  const int64_t divisor = required - 1;
  // The destroying attempt normally reads slightly above 1: with 12 required, 12 / 11 is about
  // 1.09.
  const float progress = divisor == 0 ? std::numeric_limits<float>::infinity()
                                      : static_cast<float>(currentInteractionCount) /
                                            static_cast<float>(divisor);
  OnInteractionTick.Raise(progress, BlockColour());
  DropItems();
  // Cleared before the listeners of Desctructed run, so they see a block whose count has already
  // restarted.
  currentInteractionCount = 0;
  SetIsDestructed(true);
  Desctructed.Invoke(this);
  if (_isBonusLevel) {
    GameStatsController::Instance().TryChangeGoldCount(BONUS_LEVEL_GOLD_REWARD);
    // The popup is optional: the gold is granted even when there is no currency controller.
    if (CurrencyController* currency = CurrencyController::Get()) {
      currency->GenerateAcceptPopup(transform().position());
    }
  }
  return true;
}

void DirtBlock::DropItems() {
  const float roll = Random::value();
  // The roll must fall below the chance: at 0.25, a roll of 0.2 drops a gem and 0.25 does not.
  if (roll >= itemDropChance) return;
  const Vector3 position = transform().position() + Vector3::up * kDropHeight;
  // An exhausted gem pool yields none: the block then simply drops nothing.
  StackItemGenerator::Instance().GeneratePickupStackItem(StackItemType::Gem, position);
}

void DirtBlock::TryDisableSelf() {
  // When all the debris is in play, the block disappears without a burst.
  if (BreakableBlock* debris = BreakableBlockController::Instance().GetBreakableBlock()) {
    // Position and colour are set before BreakBlock, so the burst begins where the block stood and
    // in its colour.
    debris->transform().SetPosition(transform().position());
    debris->SetBlockColour(BlockColour());
    debris->BreakBlock();
  }
  gameObject().SetActive(false);
  // Raised after deactivation, so listeners find the block already inactive.
  OnItemDisabled.Raise();
}

void DirtBlock::SetDestructability(bool value) {
  isDestructible = value;
  if (value) {
    // A block that can be destroyed stops acting as a navigation obstacle. Passing false leaves
    // the obstacle as it is.
    if (NavMeshObstacle* obstacle = _obstacleCollider.get()) obstacle->SetEnabled(false);
  }
  OnDestructabilityToggled.Raise(value);
}

void DirtBlock::ResetState() {
  currentInteractionCount = 0;
  transform().SetLocalRotation(Quaternion::identity);
  ResetDisableEvent();
  // Written directly instead of through SetDestructability, so OnDestructabilityToggled is not
  // raised by a reset.
  isDestructible = false;
  // Raised last, so listeners such as the crack overlay react to a block that is already reset.
  OnItemStateReset.Raise();
}

void DirtBlock::SetBlockRotation(const Vector3& value) {
  transform().SetLocalRotation(Quaternion::Euler(value));
}

void DirtBlock::SetBlockColour(const Color& value, const Color& emissionColour,
                               bool usePrimaryRenderer) {
  for (const BlockRendererData& data : blockRenderers) {
    if (Renderer* renderer = data.rend.get()) {
      // Shows the renderers whose isPrimary flag matches the request and hides the others, so
      // primary and secondary looks are exclusive.
      renderer->gameObject().SetActive(data.isPrimary == usePrimaryRenderer);
    }
  }
  // The squared length of all four channels, alpha included: black with alpha 1 gives 1 and counts
  // as emissive, while all zeros switch emission off.
  const float emissionPower = emissionColour.r * emissionColour.r + emissionColour.g * emissionColour.g +
                              emissionColour.b * emissionColour.b + emissionColour.a * emissionColour.a;
  // Materials of hidden renderers are coloured too, so BlockColour can read the first one
  // whichever look is shown.
  for (const std::shared_ptr<Material>& material : blockMaterials) {
    if (!material) continue;
    material->SetColor(value);
    if (emissionPower < kNoEmission) {
      material->DisableKeyword(Material::kEmissionKeyword);
    } else {
      material->EnableKeyword(Material::kEmissionKeyword);
      material->SetColor(Material::kEmissionColor, emissionColour);
    }
  }
  if (previewItemMaterial) {
    float h = 0, s = 0, v = 0;
    Color::RGBToHSV(value, h, s, v);
    // Hue and saturation are kept and only the brightness drops: a value of 0.8 becomes 0.35.
    previewItemMaterial->SetColor(Color::HSVToRGB(h, s, v - kPreviewDarkening, true));
  }
}

void DirtBlock::ToggleNavmeshSurface(bool value) {
  if (GameObject* surface = navmeshSurfaceGO.get()) surface->SetActive(value);
}

Color DirtBlock::BlockColour() const {
  // White stands in when the first entry has no material, even if later entries have one. The list
  // is filled in OnCreate, so earlier calls get white as well.
  if (blockMaterials.empty() || !blockMaterials.front()) return Color::white;
  return blockMaterials.front()->color();
}
