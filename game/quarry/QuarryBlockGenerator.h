#pragma once
// QuarryBlockGenerator: builds the quarry's layers of blocks. Layer k is an object "Level_k" placed
// k units below the generator; each grid cell (i, j) of a layer gets a copy of the layer's block
// template unless the line of sight from the sniper point to the cell's test point hits an
// occluder (a collider on layerMask), which is how the scene carves the pit's outline. Every block
// of a layer gets the layer's interaction level, derived from the crusher range level.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "game/crusher/Block.h"
#include "game/quarry/QuarryLevelColourConfig.h"

class BlockContainer;
class QuarryBoundMaterialController;

class QuarryBlockGenerator : public Behaviour {
 public:
  using LayerObjects = std::vector<Ref<GameObject>>;
  using LayerBlocks = std::vector<std::vector<Ref<Block>>>;

  // ---- scene settings ----
  // One block template per layer; element 0 also sets the grid spacing (its local x scale).
  std::vector<Prefab> _cubes;
  int32_t _xLenght = 0;
  int32_t _zLenght = 0;
  LayerMask layerMask;  // the occluders
  Ref<Transform> _sniperPosition;
  int32_t _countLayers = 0;
  std::vector<std::shared_ptr<const QuarryLevelColourConfig>> quarryLevelColourConfigs;
  Ref<QuarryBoundMaterialController> quarryMaterialController;
  float _offsetYForSniperPosition = 0.0f;
  Ref<BlockContainer> _blockContainer;

  // ---- run-time state ----
  int32_t quarryColourConfigIndex = -1;
  int32_t level = 1;
  bool _levelIsUp = false;

  // Colour table 0 onto the quarry boundary.
  void ColourIndex();
  // Builds every layer (see the header comment) and hands the layers to the block container.
  // Returns (layer objects, blocks per layer). A layer beyond the templates reuses the last one;
  // without templates nothing is built.
  std::pair<LayerObjects, LayerBlocks> GenerateQuarry();
  void SetLevel(int32_t value) { level = value; }

  // The interaction level of layer k for crusher range level R: with 5 or more layers, layers 0..2
  // get R - 1, layers 3..count-2 get R and the last R + 1; with 2 to 4 layers all but the last get
  // R - 1 and the last R; a single layer gets R. `levelIsUp` records the once-only raise after
  // layer 2 (a flag already set skips it).
  static std::vector<int32_t> LayerInteractionLevels(int32_t crusherRangeLevel, int32_t countLayers,
                                                     bool& levelIsUp);

  const LayerObjects& ListParentBlocks() const { return _listParentBlocks; }
  const LayerBlocks& ListAllLevelBlocks() const { return _listAllLevelBlocks; }

 private:
  // Whether nothing on layerMask stands between the sniper point and `testPoint`.
  bool CellIsVisible(const Vector3& testPoint) const;
  const Prefab* TemplateForLayer(int32_t layerIndex) const;

  LayerBlocks _listAllLevelBlocks;
  LayerObjects _listParentBlocks;
};
