/*
 * Builds a playable level out of checked LevelData and EconomyConfig, or an error screen when
 * either cannot be loaded. BuildLevelScene creates the objects in dependency order: layers and
 * economy, camera and UI, pools, quarry, level controller, thresher, pads and finally the cars.
 * Helpers return what later steps have to link, such as the quarry's generator and container.
 * Heights on the rim come from the level's top plane, and the quarry geometry is derived from the
 * grid's extents, so a change of grid moves floors, walls and land together.
 */
#include "content/LevelScene.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "content/GamePhysics.h"
#include "content/GeneralPool.h"
#include "content/cars/CrusherFleet.h"
#include "content/prefabs/ItemPrefabs.h"
#include "content/prefabs/Looks.h"
#include "content/prefabs/QuarryPrefabs.h"
#include "content/prefabs/ThresherPrefab.h"
#include "content/ui/LevelSceneUi.h"
#include "content/ui/UpgradePads.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/crusher/BreakableBlockController.h"
#include "game/crusher/GameLayers.h"
#include "game/crusher/VibrationController.h"
#include "game/crusher/camera/CameraController.h"
#include "game/crusher/camera/ObjectFollow.h"
#include "game/crusher/camera/Ovek_CameraShaker.h"
#include "game/economy/GameStatsController.h"
#include "game/quarry/BlockContainer.h"
#include "game/quarry/CurrentLevelController.h"
#include "game/quarry/QuarryBlockGenerator.h"
#include "game/quarry/QuarryBoundMaterialController.h"
#include "game/stack/StackItemFactory.h"
#include "game/stack/StackItemGenerator.h"
#include "game/stack/ThresherController.h"
#include "game/ui/guidance/DirectionArrow.h"

namespace {

constexpr float kFloorThickness = 0.2f;
constexpr float kWallThickness = 0.5f;
constexpr float kWallAboveRim = 2.0f;
constexpr float kLandReach = 40.0f;  // how far the land around the quarry reaches
const Color kSkyColour(0.55f, 0.75f, 0.95f);
constexpr float kCameraFollowSpeed = 5.0f;
constexpr float kCameraLookAhead = 2.0f;  // metres ahead of the car the camera looks at

using Ovek_Framework::ObjectFollow;
using Ovek_Framework::Ovek_CameraShaker;

// A static box collider of `size` centred at `centre`, on `layer`.
GameObject& StaticBox(const std::string& name, Transform& parent, int layer, const Vector3& centre, const Vector3& size) {
  GameObject& go = CreateGameObject(name, &parent);
  go.SetLayer(layer);
  go.transform().SetPosition(centre);
  // The size goes to the collider and not to the transform's scale, so a slab parented to this
  // object is not stretched by it.
  go.AddComponent<BoxCollider>().SetSize(size);
  return go;
}

// A visible slab (no collider) of `size` centred at `centre`.
MeshRenderer& Slab(const std::string& name, Transform& parent, const Vector3& centre, const Vector3& size,
                   const Color& colour) {
  GameObject& go = CreateGameObject(name, &parent);
  go.transform().SetPosition(centre);
  // The unit cube is scaled to the wanted size, which comes out right only under an unscaled
  // parent.
  go.transform().SetLocalScale(size);
  return go.AddComponent<MeshRenderer>(PrimitiveType::Cube, looks::Lit(colour));
}

Color RowColour(const LevelData& level, size_t row, const Color& fallback) {
  // Looks at the first colour table only. A row past its end gives the fallback, so a short table
  // is allowed.
  if (level.colourTables.empty() || row >= level.colourTables.front().size()) return fallback;
  return level.colourTables.front()[row].levelColour;
}

// The two components that BuildLevelScene still has to connect to the level controller.
struct Quarry {
  Ref<QuarryBlockGenerator> generator;
  Ref<BlockContainer> container;
};

// Level planes (one per layer, over pit and strip), the bedrock under the last layer, the walls
// around the floor, the occluders and the block grid generator with its container.
Quarry BuildQuarry(const LevelData& level, Transform& world) {
  GameObject& quarryRoot = CreateGameObject("QuarryGeometry", &world);
  Transform& root = quarryRoot.transform();
  // With a 12 by 12 grid at x = z = 0 and a strip of 6, x runs from -0.5 to 11.5 and z from -6.5
  // to 11.5. That makes width 12, depth 18, centreZ 2.5 and stripCentreZ -3.5.
  const float width = level.MaxX() - level.MinX();
  const float depth = level.MaxZ() - level.FloorMinZ();
  const float centreX = (level.MinX() + level.MaxX()) * 0.5f;
  const float centreZ = (level.FloorMinZ() + level.MaxZ()) * 0.5f;
  const float stripCentreZ = (level.FloorMinZ() + level.MinZ()) * 0.5f;

  std::vector<Ref<GameObject>> planes;
  for (int32_t k = 0; k < level.layers; ++k) {
    const float y = level.PlaneY(k);
    // The box is centred half its thickness below y, so its top face lies exactly on the level
    // plane.
    GameObject& plane = StaticBox(fmt::format("LevelPlane_{}", k), root, GameLayers::Floor,
                                  {centreX, y - kFloorThickness * 0.5f, centreZ}, {width, kFloorThickness, depth});
    // The strip is seen at the current depth only: its ground goes with the plane.
    Slab("StripGround", plane.transform(), {centreX, y - 0.05f, stripCentreZ}, {width, 0.1f, level.serviceStripDepth},
         RowColour(level, static_cast<size_t>(k) + 1, Color(0.55f, 0.5f, 0.45f)));
    // Planes are added from the top down, so the index in this list is the layer number; the
    // container receives them in that order.
    planes.emplace_back(&plane);
  }
  // One plane below the last layer's own: with three layers and the top plane at 0, the layers
  // stand on 0, -1 and -2 and the bedrock's top is at -3.
  const float bottom = level.PlaneY(level.layers);
  GameObject& bedrock = StaticBox("Bedrock", root, GameLayers::Floor, {centreX, bottom - kFloorThickness * 0.5f, centreZ},
                                  {width, kFloorThickness, depth});
  MeshRenderer& boundRenderer =
      Slab("BedrockGround", bedrock.transform(), {centreX, bottom - 0.05f, centreZ}, {width, 0.1f, depth}, Color::gray);
  auto& bound = bedrock.AddComponent<QuarryBoundMaterialController>();
  bound.quarryRenderer = &boundRenderer;

  // The walls reach from the underside of the bedrock to kWallAboveRim over the top plane. For a
  // bottom of -3 and a top plane of 0 that is -3.2 to 2, so wallHeight is 5.2 and wallY is -0.6.
  const float wallBottom = bottom - kFloorThickness;
  const float wallHeight = level.TopPlaneY() + kWallAboveRim - wallBottom;
  const float wallY = wallBottom + wallHeight * 0.5f;
  const float half = kWallThickness * 0.5f;
  StaticBox("WallWest", root, GameLayers::Default, {level.MinX() - half, wallY, centreZ}, {kWallThickness, wallHeight, depth});
  StaticBox("WallEast", root, GameLayers::Default, {level.MaxX() + half, wallY, centreZ}, {kWallThickness, wallHeight, depth});
  // South and north walls are longer by a wall thickness at each end, which closes the corners
  // that the west and east walls leave open.
  StaticBox("WallSouth", root, GameLayers::Default, {centreX, wallY, level.FloorMinZ() - half},
            {width + 2 * kWallThickness, wallHeight, kWallThickness});
  StaticBox("WallNorth", root, GameLayers::Default, {centreX, wallY, level.MaxZ() + half},
            {width + 2 * kWallThickness, wallHeight, kWallThickness});

  // The land around the floor, level with the rim, so the view never ends at the floor's edge.
  const Color grass(0.45f, 0.68f, 0.33f);
  // This is the centre of slabs 0.1 thick, so their upper faces come out level with the top plane.
  const float rimY = level.TopPlaneY() - 0.05f;
  const float outerW = level.MinX() - kWallThickness;
  const float outerE = level.MaxX() + kWallThickness;
  const float outerS = level.FloorMinZ() - kWallThickness;
  const float outerN = level.MaxZ() + kWallThickness;
  // The west and east pieces run on past the floor by kLandReach at both ends and so cover the
  // outer corners. South and north then need only the width between outerW and outerE, without
  // overlapping them.
  Slab("LandWest", root, {outerW - kLandReach * 0.5f, rimY, centreZ}, {kLandReach, 0.1f, depth + 2 * kLandReach}, grass);
  Slab("LandEast", root, {outerE + kLandReach * 0.5f, rimY, centreZ}, {kLandReach, 0.1f, depth + 2 * kLandReach}, grass);
  Slab("LandSouth", root, {centreX, rimY, outerS - kLandReach * 0.5f}, {outerE - outerW, 0.1f, kLandReach}, grass);
  Slab("LandNorth", root, {centreX, rimY, outerN + kLandReach * 0.5f}, {outerE - outerW, 0.1f, kLandReach}, grass);
  // The walls' faces below the rim, seen where the pit is dug out.
  const Color earth(0.52f, 0.4f, 0.3f);
  // The faces stop at the centre height of the rim slabs, which hide their upper edge.
  const float faceHeight = rimY - wallBottom;
  const float faceY = wallBottom + faceHeight * 0.5f;
  Slab("FaceWest", root, {level.MinX() - half, faceY, centreZ}, {kWallThickness, faceHeight, depth}, earth);
  Slab("FaceEast", root, {level.MaxX() + half, faceY, centreZ}, {kWallThickness, faceHeight, depth}, earth);
  Slab("FaceNorth", root, {centreX, faceY, level.MaxZ() + half}, {width, faceHeight, kWallThickness}, earth);
  // The wall tops between land and floor.
  const Color rim(0.78f, 0.72f, 0.62f);
  // Here the west and east strips take the corners, so south and north are only as wide as the
  // floor and no two top faces coincide.
  Slab("RimWest", root, {level.MinX() - half, rimY, centreZ}, {kWallThickness, 0.1f, depth + 2 * kWallThickness}, rim);
  Slab("RimEast", root, {level.MaxX() + half, rimY, centreZ}, {kWallThickness, 0.1f, depth + 2 * kWallThickness}, rim);
  Slab("RimSouth", root, {centreX, rimY, level.FloorMinZ() - half}, {width, 0.1f, kWallThickness}, rim);
  Slab("RimNorth", root, {centreX, rimY, level.MaxZ() + half}, {width, 0.1f, kWallThickness}, rim);

  for (size_t n = 0; n < level.occluders.size(); ++n) {
    StaticBox(fmt::format("Occluder_{}", n), root, GameLayers::Occluder, level.occluders[n].center,
              level.occluders[n].size);
  }
  GameObject& sniper = CreateGameObject("SniperPoint", &root);
  sniper.transform().SetPosition(level.sniperPosition);

  GameObject& grid = CreateGameObject("Quarry", &world);
  // Has to sit on the level's origin, the centre of cell (0, 0) in the top layer.
  grid.transform().SetPosition(level.origin);
  auto& generator = grid.AddComponent<QuarryBlockGenerator>();
  // Every layer gets a template, and surplus templates are kept too. With three layers and one
  // template the loop runs three times and reads entry 0 each time, but passes k = 0, 1 and 2 to
  // DirtBlock.
  const size_t templateCount = std::max(level.blockTemplates.size(), static_cast<size_t>(level.layers));
  for (size_t k = 0; k < templateCount; ++k) {
    // Needs at least one template, which LevelDataFromJson enforces; on an empty list size() - 1
    // would wrap around and the index would be out of range.
    const BlockTemplateData& data = level.blockTemplates[std::min(k, level.blockTemplates.size() - 1)];
    generator._cubes.push_back(prefabs::DirtBlock(data, static_cast<int>(k)));
  }
  generator._xLenght = level.xCells;
  generator._zLenght = level.zCells;
  generator._countLayers = level.layers;
  // Limits the mask to occluders, so floors, walls and blocks are not part of it.
  generator.layerMask = LayerMask::Of(GameLayers::Occluder);
  generator._sniperPosition = &sniper.transform();
  generator._offsetYForSniperPosition = level.sniperOffsetY;
  for (const auto& table : level.colourTables) {
    // Each table gets its own config object holding a copy of the rows, so the generator does not
    // depend on the LevelData staying alive.
    auto config = std::make_shared<QuarryLevelColourConfig>();
    config->quarryLevelDatas = table;
    generator.quarryLevelColourConfigs.push_back(std::move(config));
  }
  generator.quarryMaterialController = &bound;

  auto& container = grid.AddComponent<BlockContainer>();
  container._levelPlanes = planes;
  // The generator gets its container here; the container's link to the level controller follows in
  // BuildLevelScene, once that controller exists.
  generator._blockContainer = &container;
  return {&generator, &container};
}


// The game camera: follows the shown car at the level's offset without turning with it, looking
// down at a fixed pitch onto the point a little ahead of the car, so a portrait screen shows the
// car low in the frame and the blocks in front of it.
void BuildCamera(const LevelData& level, const Vector3& start) {
  GameObject& cameraObject = CreateGameObject("Main Camera");
  cameraObject.SetTag(Camera::kMainCameraTag);
  auto& camera = cameraObject.AddComponent<Camera>();
  camera.SetFieldOfView(level.cameraFieldOfView);
  camera.SetBackgroundColor(kSkyColour);
  const Vector3 offset = level.cameraOffset;
  // Horizontal distance from the camera to the point it looks at. For the offset (0, 11, -7) it is
  // 7 + 2 = 9, and atan2(11, 9) gives a pitch of about 50.7 degrees. The lower limit of 0.1
  // matters only if kCameraLookAhead is made smaller.
  const float run = std::max(std::sqrt(offset.x * offset.x + offset.z * offset.z) + kCameraLookAhead, 0.1f);
  const float pitch = std::atan2(offset.y, run) * Mathf::Rad2Deg;
  // Starts where following the car at start would put it, so the view does not have to glide in
  // from elsewhere.
  cameraObject.transform().SetPosition(start + offset);
  cameraObject.transform().SetEulerAngles({pitch, 0.0f, 0.0f});
  auto& follow = cameraObject.AddComponent<ObjectFollow>();
  follow.followSpeed = kCameraFollowSpeed;
  // The pitch set above would be lost if the camera took over the car's rotation.
  follow.followRotation = false;
  follow.SetOffset(offset);
  cameraObject.AddComponent<CameraController>();
  cameraObject.AddComponent<Ovek_CameraShaker>().targetCamera = &cameraObject.transform();
}

// The direction arrow rides with the car (position only) and turns toward its target; its look is
// a flat pointer ahead of the car on a child, hidden until something is pointed at.
void BuildDirectionArrow(const Vector3& start, Transform& world) {
  GameObject& arrowObject = CreateGameObject("DirectionArrow", &world);
  arrowObject.transform().SetPosition(start);
  auto& follow = arrowObject.AddComponent<ObjectFollow>();
  follow.followRotation = false;
  follow.followSpeed = 20.0f;
  follow.SetOffset({0.0f, 0.05f, 0.0f});
  GameObject& look = CreateGameObject("ArrowLook", &arrowObject.transform());
  // The pointer sits 1.9 ahead of the parent's centre, so when the parent turns it swings around
  // the car instead of spinning on the spot.
  look.transform().SetLocalPosition({0.0f, 0.0f, 1.9f});
  look.transform().SetLocalScale({0.45f, 0.04f, 0.9f});
  look.AddComponent<MeshRenderer>(PrimitiveType::Cube, looks::Unlit(Color(1.0f, 0.85f, 0.2f)));
  arrowObject.AddComponent<DirectionArrow>();
}

}  // namespace

void BuildLevelScene(const LevelData& level, const EconomyConfig& economy) {
  Engine& engine = Engine::Current();
  // Done before any object exists, so every collider below is created under the finished collision
  // matrix.
  GamePhysics::Configure(engine);

  // Economy first: the quarry reads the crusher range level while it is built.
  auto& stats = CreateGameObject("GameStatsController").AddComponent<GameStatsController>();
  economy.tables.ApplyTo(stats);
  CreateGameObject("VibrationController").AddComponent<VibrationController>();

  // Only x and z come from the level file; the height is the top plane plus a small clearance of
  // 0.02. The camera, arrow and cars all use this one point.
  const Vector3 start(level.playerPosition.x, level.TopPlaneY() + 0.02f, level.playerPosition.z);
  BuildCamera(level, start);
  GameObject& sun = CreateGameObject("Sun");
  sun.transform().SetEulerAngles({55.0f, -35.0f, 0.0f});
  auto& light = sun.AddComponent<Light>();
  light.SetShadows(LightShadows::Soft);

  // The UI precedes the world because the popup pools, the level controller and the thresher each
  // take a part of it.
  LevelSceneUi ui = BuildLevelSceneUi(engine);

  GameObject& worldObject = CreateGameObject("World");
  Transform& world = worldObject.transform();
  GameObject& pools = CreateGameObject("Pools", &world);
  // World items are parented to the Pools object itself, popups to the UI's popup layer.
  AddGeneralPool(pools, pools.transform(), *ui.popupLayer.get());
  GameObject& debris = CreateGameObject("Debris", &world);
  auto& debrisPool = debris.AddComponent<BreakableBlockController>();
  debrisPool.breakableBlockPrefabs = prefabs::DebrisBlocks(prefabs::DebrisConfig());
  debrisPool.pooledBlockCount = 5;
  debrisPool.breakableBlockParent = &debris.transform();

  Quarry quarry = BuildQuarry(level, world);

  // The level controller clears the bus when it is created: bus users come after it.
  auto& controller = CreateGameObject("CurrentLevelController", &world).AddComponent<CurrentLevelController>();
  // The controller is linked to the generator and the UI, and the container back to the
  // controller, so both ends must exist by now.
  controller._blockGenerator = quarry.generator;
  controller.uiController = ui.controller;
  quarry.container->_currentLevelController = &controller;

  prefabs::ThresherSettings thresherSettings;
  thresherSettings.rewards = economy.thresher;
  // The pad is placed relative to the thresher: a deposit at z -2.5 and a thresher at z -5 give an
  // offset of 2.5 in z. Height is left at 0 because both stand on the rim.
  thresherSettings.padOffset = {level.depositPosition.x - level.thresherPosition.x, 0.0f,
                                level.depositPosition.z - level.thresherPosition.z};
  thresherSettings.padSize = level.depositSize;
  // One unit more than the pit is deep, as each layer is one unit high: three layers give 4.
  thresherSettings.reachDown = static_cast<float>(level.layers) + 1.0f;
  const Vector3 thresherAt(level.thresherPosition.x, level.TopPlaneY(), level.thresherPosition.z);
  GameObject* thresherObject = Instantiate(prefabs::Thresher(thresherSettings), thresherAt, Quaternion::identity, &world);
  // The prefab must carry a ThresherController, because the pointer is used without a check.
  auto* thresher = thresherObject->GetComponent<ThresherController>();
  thresher->popupTarget = ui.goldTarget;

  GameObject& generatorObject = CreateGameObject("StackItemGenerator", &world);
  generatorObject.AddComponent<StackItemFactory>();
  // Needs the thresher from the step above, which is why the generator is not created along with
  // the pools.
  generatorObject.AddComponent<StackItemGenerator>().thresherController = thresher;

  if (level.hasUpgradePads) {
    ui_content::UpgradePadsPlacement placement;
    // As with the thresher, the file's y is replaced by the top plane's height.
    placement.crusherPad = {level.crusherPadPosition.x, level.TopPlaneY(), level.crusherPadPosition.z};
    placement.botPad = {level.botPadPosition.x, level.TopPlaneY(), level.botPadPosition.z};
    placement.size = level.upgradePadSize;
    placement.reachDown = static_cast<float>(level.layers) + 1.0f;
    ui_content::BuildUpgradePads(world, placement);
  }

  // The cars come last: their controller makes the shown car the camera's and the arrow's target.
  BuildDirectionArrow(start, world);
  cars::BuildCrusherCars(economy.fleet, start, Quaternion::Euler(0.0f, level.playerHeading, 0.0f), prefabs::Gem(),
                         prefabs::GoldItem(), &world);
}

void BuildErrorScene(const std::string& message) {
  Debug::LogError(message);
  GameObject& cameraObject = CreateGameObject("Main Camera");
  cameraObject.SetTag(Camera::kMainCameraTag);
  cameraObject.AddComponent<Camera>().SetBackgroundColor(Color(0.25f, 0.05f, 0.05f));
  // Created with a RectTransform in place of the plain Transform; for the text object below, the
  // static_cast depends on this.
  GameObject& canvas = Engine::Current().CreateObjectWith<RectTransform>("Canvas");
  canvas.AddComponent<Canvas>();
  GameObject& text = Engine::Current().CreateObjectWith<RectTransform>("Error", &canvas.transform());
  auto& rect = static_cast<RectTransform&>(text.transform());
  rect.SetAnchors({0.05f, 0.3f}, {0.95f, 0.7f});
  // With no extra size the rectangle is exactly the anchored area: 90% of the parent's width and
  // the middle 40% of its height.
  rect.SetSizeDelta(Vector2::zero);
  text.AddComponent<Text>(message).SetFontSize(36);
}

bool BuildLevelSceneFromFile(std::string_view fileName) {
  std::string error;
  std::optional<LevelData> level = LoadLevelData(fileName, &error);
  // The economy is read only after the level has loaded, so error holds the message of the step
  // that failed first.
  std::optional<EconomyConfig> economy = level ? LoadEconomyConfig(&error) : std::nullopt;
  if (!level || !economy) {
    // A failed load still leaves a scene with a camera and the message on screen; false tells the
    // caller that it is not a playable level.
    BuildErrorScene(error);
    return false;
  }
  BuildLevelScene(*level, *economy);
  return true;
}
