/*
 * Builds a small quarry inside a test engine and gives tests the means to act on it and to watch
 * it. BuildQuarry creates and links the objects within one build and returns them as a
 * QuarryScene. Grind and GrindCurrentLayer then destroy blocks through the same routine the game
 * uses, and BusJournal turns the events raised meanwhile into text lines that can be compared in
 * order. A journal that should hear the controller's creation has to be listening before EndBuild,
 * for example from the beforeController hook.
 */
#pragma once
// A level scene's quarry in miniature for the quarry tests: stats, the level label, a block
// grid generator with its container and the level controller, plus a bus journal.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Prefab.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/crusher/Block.h"
#include "game/crusher/DirtBlock.h"
#include "game/crusher/GameLayers.h"
#include "game/economy/GameStatsController.h"
#include "game/framework/events/EventController.h"
#include "game/framework/events/EventPayloads.h"
#include "game/framework/tools/PlayerPrefsWrapper.h"
#include "game/quarry/BlockContainer.h"
#include "game/quarry/CurrentLevelController.h"
#include "game/quarry/QuarryBlockGenerator.h"
#include "game/quarry/QuarryBoundMaterialController.h"
#include "game/ui/UIController.h"

namespace quarry_test {

using Ovek_Framework::Events::EventController;
using Ovek_Framework::Events::ObservedEventType;
using Ovek_Framework::Events::Ovek_EventHandler;
using Ovek_Framework::Tools::PlayerPrefsWrapper;

// A unit dirt block that the first attempt of a high-level grinder destroys.
inline Prefab DirtBlockPrefab(const std::string& name = "DirtBlock", Vector3 scale = Vector3::one) {
  // The scale is captured by value because the recipe outlives this call inside the returned
  // Prefab.
  return Prefab(name, [scale](GameObject& root) {
    root.SetLayer(GameLayers::Block);
    root.transform().SetLocalScale(scale);
    root.AddComponent<BoxCollider>();
    // The renderer has to exist before the dirt block is filled in, since blockRenderers takes its
    // address.
    auto& renderer = root.AddComponent<MeshRenderer>(PrimitiveType::Cube, Material::Create("Standard"));
    auto& dirt = root.AddComponent<DirtBlock>();
    dirt.interactionsForDestroy = 1;
    // A drop chance of zero keeps random items out of the results.
    dirt.itemDropChance = 0.0f;
    dirt.blockRenderers.push_back({&renderer, 0, true});
    root.AddComponent<Block>();
  });
}

// The defaults give 3 x 3 cells in 3 layers, 27 cells in all. There are only two colours, so the
// third layer has no colour row unless a test adds one.
struct QuarrySpec {
  int32_t xCells = 3;
  int32_t zCells = 3;
  int32_t layers = 3;
  // Any negative number means one per layer, while 0 really leaves the generator without
  // templates.
  int32_t templates = -1;  // -1: one per layer
  Vector3 origin = Vector3::zero;
  // Each colour yields both a material slot on the boundary and a row in the colour config, so the
  // two counts always agree.
  std::vector<Color> boundColours = {Color::red, Color::green};
};

// The objects of one built quarry, read back as references.
struct QuarryScene {
  Ref<CurrentLevelController> controller;
  Ref<QuarryBlockGenerator> generator;
  Ref<BlockContainer> container;
  Ref<UIController> ui;
  Ref<Text> levelText;
  Ref<MeshRenderer> bound;
  // In layer order, matching the container's _levelPlanes index for index.
  std::vector<Ref<GameObject>> planes;

  // Reads the generator's list afresh on each call and gives null for an index outside it. The
  // sign is tested before the cast, because -1 as a size_t would become a huge index.
  GameObject* Layer(int k) const {
    const auto& layers = generator->ListParentBlocks();
    return k >= 0 && k < static_cast<int>(layers.size()) ? layers[static_cast<size_t>(k)].get() : nullptr;
  }
};

// Builds the quarry as a level scene would, in one build (the controller's creation runs at its end).
inline QuarryScene BuildQuarry(Engine& engine, const QuarrySpec& params = {},
                               const std::function<void()>& beforeController = {}) {
  QuarryScene scene;
  // Components may be added first and have their fields filled afterwards, because the
  // controller's creation, which relies on them, waits for EndBuild.
  engine.BeginBuild();
  engine.CreateObject("GameStatsController").AddComponent<GameStatsController>();

  GameObject& canvas = engine.CreateObjectWith<RectTransform>("Canvas");
  canvas.AddComponent<Canvas>();
  GameObject& label = engine.CreateObjectWith<RectTransform>("LevelText", &canvas.transform());
  scene.levelText = &label.AddComponent<Text>();
  scene.ui = &canvas.AddComponent<UIController>();
  scene.ui->levelPanel.levelText = scene.levelText;

  GameObject& boundary = engine.CreateObject("QuarryBound");
  std::vector<std::shared_ptr<Material>> materials;
  for (size_t n = 0; n < params.boundColours.size(); ++n) materials.push_back(Material::Create("Standard"));
  auto& boundRenderer = boundary.AddComponent<MeshRenderer>(PrimitiveType::Cube);
  boundRenderer.SetSharedMaterials(materials);
  scene.bound = &boundRenderer;
  auto& boundController = boundary.AddComponent<QuarryBoundMaterialController>();
  boundController.quarryRenderer = &boundRenderer;

  GameObject& quarry = engine.CreateObject("Quarry");
  quarry.transform().SetPosition(params.origin);
  GameObject& sniper = engine.CreateObject("Sniper");
  // Places the sniper 20 units above the middle of the grid; with the default 3 x 3 cells that is
  // an offset of (1.5, 20, 1.5) from the origin.
  sniper.transform().SetPosition(params.origin + Vector3(params.xCells * 0.5f, 20.0f, params.zCells * 0.5f));
  auto& generator = quarry.AddComponent<QuarryBlockGenerator>();
  const int32_t templates = params.templates < 0 ? params.layers : params.templates;
  for (int32_t k = 0; k < templates; ++k) generator._cubes.push_back(DirtBlockPrefab(fmt::format("Dirt{}", k)));
  generator._xLenght = params.xCells;
  generator._zLenght = params.zCells;
  generator._countLayers = params.layers;
  // The mask holds the Occluder layer, while the prefab above puts its blocks on the Block layer.
  generator.layerMask = LayerMask::Of(GameLayers::Occluder);
  generator._sniperPosition = &sniper.transform();
  generator._offsetYForSniperPosition = 0.5f;
  auto colours = std::make_shared<QuarryLevelColourConfig>();
  for (const Color& c : params.boundColours) colours->quarryLevelDatas.push_back({c, true, c, Color::clear});
  generator.quarryLevelColourConfigs.push_back(colours);
  generator.quarryMaterialController = &boundController;
  scene.generator = &generator;

  auto& container = quarry.AddComponent<BlockContainer>();
  for (int32_t k = 0; k < params.layers; ++k) {
    GameObject& plane = engine.CreateObject(fmt::format("Plane_{}", k));
    container._levelPlanes.emplace_back(&plane);
    scene.planes.emplace_back(&plane);
  }
  generator._blockContainer = &container;
  scene.container = &container;

  // The hook runs inside the open build, with generator and container linked but no controller
  // yet, so it can prepare state that the controller will meet at creation.
  if (beforeController) beforeController();
  GameObject& levelHost = engine.CreateObject("LevelController");
  auto& controller = levelHost.AddComponent<CurrentLevelController>();
  controller._blockGenerator = &generator;
  controller.uiController = scene.ui;
  // Container and controller refer to each other, so this link can only be set once the controller
  // exists.
  container._currentLevelController = &controller;
  scene.controller = &controller;
  engine.EndBuild();
  return scene;
}

// Destroys the block the way a grinder does: its routine's first attempt at a far higher level.
inline void Grind(Block& block) {
  // The block must have a DirtBlock, as the result is used at once. Level 1000 is what makes the
  // single attempt enough.
  block.GetDirtBlock()->StartInteractionCoroutine_Internal(0.25f, 1000);
}

// Grinds the first `count` standing blocks of the controller's current layer.
inline void GrindCurrentLayer(CurrentLevelController& controller, size_t count) {
  // Level and block list are read again on every pass because each destroyed block may change
  // both. If the controller moves on after the ninth block of a nine-block layer, a count of 12
  // takes the other three from the next layer; an empty current layer ends the loop early.
  for (size_t n = 0; n < count; ++n) {
    const auto& standing = controller.BlocksOfLayer(controller.GetCurrentLevel());
    if (standing.empty()) return;
    Grind(*standing.front().get());
  }
}

// Writes one line per listened bus raise: "<name>" or "<name>:<payload>".
class BusJournal {
 public:
  // The handler keeps a pointer to lines_, so the journal must stay alive and in place for as long
  // as the event can be raised.
  void Listen(ObservedEventType type, const std::string& name) {
    std::vector<std::string>* lines = &lines_;
    EventController::AddListener(type, Ovek_EventHandler::HandlerType([lines, name](const std::any& arg) {
      // The pointer form of any_cast gives null on a type mismatch instead of throwing, so the
      // payload types can be tried in turn. The match is exact: a double would miss the float
      // branch and be logged by name alone.
      if (const auto* cleared = std::any_cast<QuarryLevelClearedData>(&arg)) {
        lines->push_back(fmt::format("{}:{},{}", name, cleared->currentDepth, cleared->oldCountDesctroyedBlock));
      } else if (const auto* won = std::any_cast<LevelWonData>(&arg)) {
        lines->push_back(fmt::format("{}:{}", name, won->wonViaNextDayButton));
      } else if (const auto* progress = std::any_cast<float>(&arg)) {
        // Four fixed decimals make progress comparable as text; one third reads 0.3333.
        lines->push_back(fmt::format("{}:{:.4f}", name, *progress));
      } else {
        lines->push_back(name);
      }
    }));
  }
  // Lets a test put its own marks between the events, so that their order relative to its steps
  // shows.
  void Note(const std::string& line) { lines_.push_back(line); }
  const std::vector<std::string>& lines() const { return lines_; }
  // Drops the lines only; the listeners stay registered and go on writing.
  void Clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
};

}  // namespace quarry_test
