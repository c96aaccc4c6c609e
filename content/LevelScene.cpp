#include "content/LevelScene.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "content/FollowCamera.h"
#include "content/GamePhysics.h"
#include "content/GeneralPool.h"
#include "content/LevelUi.h"
#include "content/prefabs/CrusherPrefab.h"
#include "content/prefabs/ItemPrefabs.h"
#include "content/prefabs/Looks.h"
#include "content/prefabs/QuarryPrefabs.h"
#include "content/prefabs/ThresherPrefab.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "game/crusher/BreakableBlockController.h"
#include "game/crusher/GameLayers.h"
#include "game/crusher/VibrationController.h"
#include "game/economy/GameStatsController.h"
#include "game/quarry/BlockContainer.h"
#include "game/quarry/CurrentLevelController.h"
#include "game/quarry/QuarryBlockGenerator.h"
#include "game/quarry/QuarryBoundMaterialController.h"
#include "game/stack/StackItemFactory.h"
#include "game/stack/StackItemGenerator.h"
#include "game/stack/ThresherController.h"

namespace {

constexpr float kFloorThickness = 0.2f;
constexpr float kWallThickness = 0.5f;
constexpr float kWallAboveRim = 2.0f;
constexpr int32_t kDefaultStackHeight = 3;

// A static box collider of `size` centred at `centre`, on `layer`.
GameObject& StaticBox(const std::string& name, Transform& parent, int layer, const Vector3& centre, const Vector3& size) {
  GameObject& go = CreateGameObject(name, &parent);
  go.SetLayer(layer);
  go.transform().SetPosition(centre);
  go.AddComponent<BoxCollider>().SetSize(size);
  return go;
}

// A visible slab (no collider) of `size` centred at `centre`.
MeshRenderer& Slab(const std::string& name, Transform& parent, const Vector3& centre, const Vector3& size,
                   const Color& colour) {
  GameObject& go = CreateGameObject(name, &parent);
  go.transform().SetPosition(centre);
  go.transform().SetLocalScale(size);
  return go.AddComponent<MeshRenderer>(PrimitiveType::Cube, looks::Lit(colour));
}

Color RowColour(const LevelData& level, size_t row, const Color& fallback) {
  if (level.colourTables.empty() || row >= level.colourTables.front().size()) return fallback;
  return level.colourTables.front()[row].levelColour;
}

struct Quarry {
  Ref<QuarryBlockGenerator> generator;
  Ref<BlockContainer> container;
};

// Level planes (one per layer, over pit and strip), the bedrock under the last layer, the walls
// around the floor, the occluders and the block grid generator with its container.
Quarry BuildQuarry(const LevelData& level, Transform& world) {
  GameObject& quarryRoot = CreateGameObject("QuarryGeometry", &world);
  Transform& root = quarryRoot.transform();
  const float width = level.MaxX() - level.MinX();
  const float depth = level.MaxZ() - level.FloorMinZ();
  const float centreX = (level.MinX() + level.MaxX()) * 0.5f;
  const float centreZ = (level.FloorMinZ() + level.MaxZ()) * 0.5f;
  const float stripCentreZ = (level.FloorMinZ() + level.MinZ()) * 0.5f;

  std::vector<Ref<GameObject>> planes;
  for (int32_t k = 0; k < level.layers; ++k) {
    const float y = level.PlaneY(k);
    GameObject& plane = StaticBox(fmt::format("LevelPlane_{}", k), root, GameLayers::Floor,
                                  {centreX, y - kFloorThickness * 0.5f, centreZ}, {width, kFloorThickness, depth});
    // The strip is seen at the current depth only: its ground goes with the plane.
    Slab("StripGround", plane.transform(), {centreX, y - 0.05f, stripCentreZ}, {width, 0.1f, level.serviceStripDepth},
         RowColour(level, static_cast<size_t>(k) + 1, Color(0.55f, 0.5f, 0.45f)));
    planes.emplace_back(&plane);
  }
  const float bottom = level.PlaneY(level.layers);
  GameObject& bedrock = StaticBox("Bedrock", root, GameLayers::Floor, {centreX, bottom - kFloorThickness * 0.5f, centreZ},
                                  {width, kFloorThickness, depth});
  MeshRenderer& boundRenderer =
      Slab("BedrockGround", bedrock.transform(), {centreX, bottom - 0.05f, centreZ}, {width, 0.1f, depth}, Color::gray);
  auto& bound = bedrock.AddComponent<QuarryBoundMaterialController>();
  bound.quarryRenderer = &boundRenderer;

  const float wallBottom = bottom - kFloorThickness;
  const float wallHeight = level.TopPlaneY() + kWallAboveRim - wallBottom;
  const float wallY = wallBottom + wallHeight * 0.5f;
  const float half = kWallThickness * 0.5f;
  StaticBox("WallWest", root, GameLayers::Default, {level.MinX() - half, wallY, centreZ}, {kWallThickness, wallHeight, depth});
  StaticBox("WallEast", root, GameLayers::Default, {level.MaxX() + half, wallY, centreZ}, {kWallThickness, wallHeight, depth});
  StaticBox("WallSouth", root, GameLayers::Default, {centreX, wallY, level.FloorMinZ() - half},
            {width + 2 * kWallThickness, wallHeight, kWallThickness});
  StaticBox("WallNorth", root, GameLayers::Default, {centreX, wallY, level.MaxZ() + half},
            {width + 2 * kWallThickness, wallHeight, kWallThickness});

  for (size_t n = 0; n < level.occluders.size(); ++n) {
    StaticBox(fmt::format("Occluder_{}", n), root, GameLayers::Occluder, level.occluders[n].center,
              level.occluders[n].size);
  }
  GameObject& sniper = CreateGameObject("SniperPoint", &root);
  sniper.transform().SetPosition(level.sniperPosition);

  GameObject& grid = CreateGameObject("Quarry", &world);
  grid.transform().SetPosition(level.origin);
  auto& generator = grid.AddComponent<QuarryBlockGenerator>();
  const size_t templateCount = std::max(level.blockTemplates.size(), static_cast<size_t>(level.layers));
  for (size_t k = 0; k < templateCount; ++k) {
    const BlockTemplateData& data = level.blockTemplates[std::min(k, level.blockTemplates.size() - 1)];
    generator._cubes.push_back(prefabs::DirtBlock(data, static_cast<int>(k)));
  }
  generator._xLenght = level.xCells;
  generator._zLenght = level.zCells;
  generator._countLayers = level.layers;
  generator.layerMask = LayerMask::Of(GameLayers::Occluder);
  generator._sniperPosition = &sniper.transform();
  generator._offsetYForSniperPosition = level.sniperOffsetY;
  for (const auto& table : level.colourTables) {
    auto config = std::make_shared<QuarryLevelColourConfig>();
    config->quarryLevelDatas = table;
    generator.quarryLevelColourConfigs.push_back(std::move(config));
  }
  generator.quarryMaterialController = &bound;

  auto& container = grid.AddComponent<BlockContainer>();
  container._levelPlanes = planes;
  generator._blockContainer = &container;
  return {&generator, &container};
}

}  // namespace

void BuildLevelScene(const LevelData& level, const EconomyConfig& economy) {
  Engine& engine = Engine::Current();
  GamePhysics::Configure(engine);

  // Economy first: the quarry reads the crusher range level while it is built.
  auto& stats = CreateGameObject("GameStatsController").AddComponent<GameStatsController>();
  economy.tables.ApplyTo(stats);
  const int32_t rangeLevel = stats.GetLevelPlayer();
  const int32_t capacityLevel = stats.statsState.crusherCapacityLevel;
  CreateGameObject("VibrationController").AddComponent<VibrationController>();

  GameObject& cameraObject = CreateGameObject("Main Camera");
  cameraObject.SetTag(Camera::kMainCameraTag);
  auto& camera = cameraObject.AddComponent<Camera>();
  camera.SetFieldOfView(level.cameraFieldOfView);
  camera.SetBackgroundColor(Color(0.55f, 0.75f, 0.95f));
  auto& follow = cameraObject.AddComponent<FollowCamera>();
  follow.offset = level.cameraOffset;
  GameObject& sun = CreateGameObject("Sun");
  sun.transform().SetEulerAngles({55.0f, -35.0f, 0.0f});
  sun.AddComponent<Light>();

  LevelUi ui = BuildLevelUi();

  GameObject& worldObject = CreateGameObject("World");
  Transform& world = worldObject.transform();
  GameObject& pools = CreateGameObject("Pools", &world);
  AddGeneralPool(pools, pools.transform(), *ui.popupLayer.get());
  GameObject& debris = CreateGameObject("Debris", &world);
  auto& debrisPool = debris.AddComponent<BreakableBlockController>();
  debrisPool.breakableBlockPrefabs = prefabs::DebrisBlocks(prefabs::DebrisConfig());
  debrisPool.pooledBlockCount = 5;
  debrisPool.breakableBlockParent = &debris.transform();

  Quarry quarry = BuildQuarry(level, world);

  // The level controller clears the bus when it is created: bus users come after it.
  auto& controller = CreateGameObject("CurrentLevelController", &world).AddComponent<CurrentLevelController>();
  controller._blockGenerator = quarry.generator;
  controller.uiController = ui.controller;
  quarry.container->_currentLevelController = &controller;

  prefabs::ThresherSettings thresherSettings;
  thresherSettings.rewards = economy.thresher;
  thresherSettings.padOffset = {level.depositPosition.x - level.thresherPosition.x, 0.0f,
                                level.depositPosition.z - level.thresherPosition.z};
  thresherSettings.padSize = level.depositSize;
  thresherSettings.reachDown = static_cast<float>(level.layers) + 1.0f;
  const Vector3 thresherAt(level.thresherPosition.x, level.TopPlaneY(), level.thresherPosition.z);
  GameObject* thresherObject = Instantiate(prefabs::Thresher(thresherSettings), thresherAt, Quaternion::identity, &world);
  auto* thresher = thresherObject->GetComponent<ThresherController>();
  thresher->popupTarget = ui.goldTarget;

  GameObject& generatorObject = CreateGameObject("StackItemGenerator", &world);
  generatorObject.AddComponent<StackItemFactory>();
  generatorObject.AddComponent<StackItemGenerator>().thresherController = thresher;

  // Until the car follows the upgrades itself, its grinding level and stack height come from the
  // saved stats here.
  prefabs::CrusherSettings crusher;
  crusher.grindingLevel = rangeLevel;
  crusher.stackHeight = static_cast<int32_t>(std::lround(EconomyConfig::DataAt(
      economy.tables.crusherCapacityUpgradeValueStorage.get(), capacityLevel, kDefaultStackHeight)));
  const Vector3 start(level.playerPosition.x, level.TopPlaneY() + 0.02f, level.playerPosition.z);
  GameObject* car = Instantiate(prefabs::Crusher(crusher, prefabs::Gem(), prefabs::GoldItem()), start,
                                Quaternion::Euler(0.0f, level.playerHeading, 0.0f), &world);
  follow.target = &car->transform();
}

void BuildErrorScene(const std::string& message) {
  Debug::LogError(message);
  GameObject& cameraObject = CreateGameObject("Main Camera");
  cameraObject.SetTag(Camera::kMainCameraTag);
  cameraObject.AddComponent<Camera>().SetBackgroundColor(Color(0.25f, 0.05f, 0.05f));
  GameObject& canvas = Engine::Current().CreateObjectWith<RectTransform>("Canvas");
  canvas.AddComponent<Canvas>();
  GameObject& text = Engine::Current().CreateObjectWith<RectTransform>("Error", &canvas.transform());
  auto& rect = static_cast<RectTransform&>(text.transform());
  rect.SetAnchors({0.05f, 0.3f}, {0.95f, 0.7f});
  rect.SetSizeDelta(Vector2::zero);
  text.AddComponent<Text>(message).SetFontSize(36);
}

bool BuildLevelSceneFromFile(std::string_view fileName) {
  std::string error;
  std::optional<LevelData> level = LoadLevelData(fileName, &error);
  std::optional<EconomyConfig> economy = level ? LoadEconomyConfig(&error) : std::nullopt;
  if (!level || !economy) {
    BuildErrorScene(error);
    return false;
  }
  BuildLevelScene(*level, *economy);
  return true;
}
