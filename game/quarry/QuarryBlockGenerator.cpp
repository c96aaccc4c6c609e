/*
 * Builds the quarry as a stack of layer objects, each the parent of a grid of block copies.
 * ColourIndex sets up the bound materials; GenerateQuarry works out an interaction level per
 * layer, keeps the cells the sniper position can see, and places a copy in each. The blocks go
 * into the returned lists and their items into the BlockContainer, whose SubscribeEvents comes
 * after the last layer because it binds only to items already stored.
 */
#include "game/quarry/QuarryBlockGenerator.h"

#include <algorithm>
#include <limits>
#include <string>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "game/economy/GameStatsController.h"
#include "game/quarry/BlockContainer.h"
#include "game/quarry/QuarryBoundMaterialController.h"

// Starts one below the crusher's level. For crusher level 5, six layers and levelIsUp false, the
// result is 4, 4, 4, 5, 5, 6; four layers give 4, 4, 4, 5. levelIsUp is read as well as written:
// passed in as true, it suppresses the middle raise, and six layers give 4, 4, 4, 4, 4, 5.
std::vector<int32_t> QuarryBlockGenerator::LayerInteractionLevels(int32_t crusherRangeLevel,
                                                                 int32_t countLayers, bool& levelIsUp) {
  std::vector<int32_t> levels;
  if (countLayers <= 0) return levels;
  levels.reserve(static_cast<size_t>(countLayers));
  int64_t interactionLevel = static_cast<int64_t>(crusherRangeLevel) - 1;
  for (int32_t k = 0; k < countLayers; ++k) {
    // Raised once after the first three layers of a deep quarry, and once more for the last layer.
    if ((k >= 3 && countLayers >= 5 && !levelIsUp) || k == countLayers - 1) {
      interactionLevel += 1;
      levelIsUp = true;
    }
    levels.push_back(static_cast<int32_t>(std::clamp<int64_t>(
        interactionLevel, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max())));
  }
  return levels;
}

void QuarryBlockGenerator::ColourIndex() {
  quarryColourConfigIndex = 0;
  // The empty test has to come first, since front() on an empty vector is undefined.
  if (quarryLevelColourConfigs.empty() || !quarryLevelColourConfigs.front()) {
    Debug::LogError("QuarryBlockGenerator: no colour table to colour the quarry with");
    return;
  }
  if (QuarryBoundMaterialController* controller = quarryMaterialController.get()) {
    controller->SetMaterials(quarryLevelColourConfigs.front()->quarryLevelDatas);
  }
}

const Prefab* QuarryBlockGenerator::TemplateForLayer(int32_t layerIndex) const {
  if (_cubes.empty()) return nullptr;
  // Layers beyond the templates reuse the last one: with 3 templates, layer 5 takes index 2.
  // layerIndex must not be negative, as the cast would make it huge and pick the last template.
  const size_t index = std::min(static_cast<size_t>(layerIndex), _cubes.size() - 1);
  return _cubes[index].valid() ? &_cubes[index] : nullptr;
}

// Casts a ray from the sniper position to the point, and any hit on layerMask, triggers included,
// hides the cell. The ray ends at the point, so objects behind it do not count. Without a sniper
// position every cell is visible.
bool QuarryBlockGenerator::CellIsVisible(const Vector3& testPoint) const {
  const Transform* sniper = _sniperPosition.get();
  if (!sniper) return true;
  const Vector3 origin = sniper->position();
  const Vector3 toPoint = testPoint - origin;
  const float distance = toPoint.magnitude();
  // A point at the sniper's own position leaves no direction to cast along.
  if (distance <= 0.0f) return true;
  return !Physics::Raycast(origin, toPoint, distance, layerMask, QueryTriggerInteraction::Collide);
}

std::pair<QuarryBlockGenerator::LayerObjects, QuarryBlockGenerator::LayerBlocks>
QuarryBlockGenerator::GenerateQuarry() {
  if (_cubes.empty() || !_cubes.front().valid()) {
    Debug::LogError("QuarryBlockGenerator: no block templates, the quarry stays empty");
    return {_listParentBlocks, _listAllLevelBlocks};
  }
  if (static_cast<int32_t>(_cubes.size()) < _countLayers) {
    Debug::LogWarning(fmt::format("QuarryBlockGenerator: {} layers but {} block templates; the last one "
                                  "serves the deeper layers",
                                  _countLayers, _cubes.size()));
  }
  const GameObject* firstTemplate = _cubes.front().Template();
  // The first template's x scale sets the grid step along both x and z in every layer. At a scale
  // of 2, cell i = 3 lies 6 units from the origin.
  const float spacing = firstTemplate ? firstTemplate->transform().localScale().x : 1.0f;
  const std::vector<int32_t> levels =
      LayerInteractionLevels(GameStatsController::Instance().GetLevelPlayer(), _countLayers, _levelIsUp);

  BlockContainer* container = _blockContainer.get();
  const Vector3 origin = transform().position();
  for (int32_t k = 0; k < _countLayers; ++k) {
    const Prefab* cube = TemplateForLayer(k);
    const GameObject* cubeTemplate = cube ? cube->Template() : nullptr;
    const float height = cubeTemplate ? cubeTemplate->transform().localScale().y : 1.0f;

    // Added even if the layer stays empty, so that the position in the list remains the layer
    // number.
    _listAllLevelBlocks.emplace_back();
    GameObject& layer = engine().CreateObject(fmt::format("Level_{}", k), &transform());
    layer.transform().SetPosition(origin - Vector3(0.0f, static_cast<float>(k), 0.0f));
    _listParentBlocks.emplace_back(&layer);

    // The layer's line-of-sight tests run before its blocks are placed: blocks are not occluders,
    // so the cells are the same, and the physics world is brought up to date once per layer
    // rather than once per cell.
    std::vector<std::pair<int32_t, int32_t>> open;
    // Without a valid template no cell is tested, so the layer object exists but holds no blocks,
    // and cube is not dereferenced below.
    for (int32_t i = 0; i < _xLenght && cube; ++i) {
      for (int32_t j = 0; j < _zLenght; ++j) {
        const float x = origin.x + spacing * static_cast<float>(i);
        const float z = origin.z + spacing * static_cast<float>(j);
        const Vector3 testPoint(x, origin.y + _offsetYForSniperPosition - static_cast<float>(k) * height, z);
        if (CellIsVisible(testPoint)) open.emplace_back(i, j);
      }
    }
    LevelQuarry::BlockList items;
    for (const auto& [i, j] : open) {
      const Vector3 position(origin.x + spacing * static_cast<float>(i), origin.y - static_cast<float>(k) * height,
                             origin.z + spacing * static_cast<float>(j));
      GameObject* copy = Instantiate(*cube, position, Quaternion::identity, &layer.transform());
      if (!copy) continue;
      copy->SetName(fmt::format("Block_{}_{}_{}", i, j, k));
      Block* block = copy->GetComponent<Block>();
      // A copy without a Block stays under the layer object but enters neither list, which keeps
      // items and blocks in the same order.
      if (!block) continue;
      block->SetLevelCube(levels[static_cast<size_t>(k)]);
      items.emplace_back(block->GetItemBase());
      _listAllLevelBlocks.back().emplace_back(block);
    }
    Debug::LogError(std::to_string(_listAllLevelBlocks.back().size()));
    // Stored for empty layers too, because BlockContainer uses the layer number as the index.
    if (container) container->_quarryLevels.emplace_back(std::move(items));
  }
  if (container) container->SubscribeEvents();
  return {_listParentBlocks, _listAllLevelBlocks};
}
