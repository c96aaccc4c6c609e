/*
 * Loads the first level's scene in a real engine and checks that the pieces built from its data
 * fit together: pit, planes, cars, camera, pads, pools and collision layers. Most tests call the
 * fixture's Load, which registers the scenes, loads the level and steps two frames, and then look
 * objects up by type and compare their world positions. Anything the scene reads while it comes
 * up, such as saved upgrades or the content directory, has to be in place before loading. Heights
 * follow one scheme throughout: the plane under layer k lies at y = -k, and blocks are one unit
 * high.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <utility>

#include "content/GamePhysics.h"
#include "content/LevelScene.h"
#include "content/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/crusher/GameLayers.h"
#include "game/crusher/ItemInteractionArea.h"
#include "game/crusher/Player.h"
#include "game/crusher/camera/CameraController.h"
#include "game/crusher/camera/ObjectFollow.h"
#include "game/crusher/cars/CarUpgradeController.h"
#include "game/economy/upgrades/UpgradeArea.h"
#include "game/economy/GameStatsController.h"
#include "game/framework/pooling/PoolController.h"
#include "game/framework/tools/PlayerPrefsWrapper.h"
#include "game/quarry/BlockContainer.h"
#include "game/quarry/CurrentLevelController.h"
#include "game/quarry/QuarryBlockGenerator.h"
#include "game/stack/DepositArea.h"
#include "game/stack/StackController.h"
#include "game/stack/StackItem.h"
#include "game/stack/ThresherController.h"
#include "game/ui/UIController.h"
#include "game/ui/guidance/DirectionArrow.h"
#include "tests/support/EngineTest.h"

namespace {

using Ovek_Framework::Tools::PlayerPrefsWrapper;

class LevelScene : public EngineTest {
 protected:
  // Build index 1 is the first level, since index 0 is the loader. The two frames give the new
  // objects time to start before the tests look at them. The level and generator references are
  // set only here, so Cells must not be used before it.
  void Load() {
    RegisterScenes(engine());
    ASSERT_TRUE(engine().scenes().LoadScene(1));
    StepFrames(2);
    level = engine().FindObjectOfType<CurrentLevelController>();
    ASSERT_TRUE(level);
    generator = engine().FindObjectOfType<QuarryBlockGenerator>();
  }
  // The (i, j) cells holding a block in layer k.
  std::set<std::pair<int, int>> Cells(int k) {
    std::set<std::pair<int, int>> cells;
    GameObject* layer = generator->ListParentBlocks()[static_cast<size_t>(k)].get();
    for (Transform* block : layer->transform().children()) {
      // Subtracting the generator's position turns world coordinates into cell indices, as cells
      // are one unit wide. Rounding absorbs float error, where a plain cast would turn 5.9999 into
      // 5.
      const Vector3 p = block->position() - generator->transform().position();
      cells.emplace(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.z)));
    }
    return cells;
  }

  Ref<CurrentLevelController> level;
  Ref<QuarryBlockGenerator> generator;
};

TEST_F(LevelScene, TheBuildListHasTheLoaderThenTheLevels) {
  RegisterScenes(engine());
  ASSERT_EQ(engine().scenes().sceneCountInBuildSettings(), 1 + static_cast<int>(LevelScenes().size()));
  EXPECT_EQ(engine().scenes().BuildSceneName(0), "Loader");
  EXPECT_EQ(engine().scenes().BuildSceneName(1), "Level_01");
}

TEST_F(LevelScene, OccludersCarveANonRectangularPitEveryLayerKeepsBlocks) {
  Load();
  ASSERT_EQ(level->LayerCount(), 3);
  // The number of cells in a layer that no occluder touches. Each layer must hold fewer blocks
  // than this, yet more than half of it.
  const int full = generator->_xLenght * generator->_zLenght;
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const auto cells = Cells(k);
    EXPECT_GT(static_cast<int>(cells.size()), full / 2);
    EXPECT_LT(static_cast<int>(cells.size()), full);
    // The corners are carved, the middle stands.
    EXPECT_EQ(cells.count({0, 0}), 0u);
    EXPECT_EQ(cells.count({11, 11}), 0u);
    EXPECT_EQ(cells.count({6, 6}), 1u);
    // Deeper layers are never wider than the ones above them.
    if (k > 0) {
      for (const auto& cell : cells) EXPECT_EQ(Cells(k - 1).count(cell), 1u) << cell.first << "," << cell.second;
    }
  }
  // Cells collects into a set, so two blocks in the same cell count once. The sum would then fall
  // short of the total, which makes this a check for doubled blocks too.
  EXPECT_EQ(level->GetTotalBlockCount(), static_cast<int>(Cells(0).size() + Cells(1).size() + Cells(2).size()));
}

TEST_F(LevelScene, LayersStandOnTheirPlanesAndTheNextLayersTopsAreTheFloor) {
  Load();
  auto* container = engine().FindObjectOfType<BlockContainer>();
  ASSERT_EQ(container->_levelPlanes.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const Bounds plane = container->_levelPlanes[static_cast<size_t>(k)]->GetComponent<BoxCollider>()->bounds();
    // Blocks of layer 1, for example, have their bottoms on plane 1 at y = -1 and their tops at y
    // = 0, the height of plane 0. So the surface stays at the same height when plane 0 is gone.
    EXPECT_NEAR(plane.max().y, -static_cast<float>(k), 1e-4f);
    EXPECT_EQ(container->_levelPlanes[static_cast<size_t>(k)]->layer(), GameLayers::Floor);
    GameObject* layer = generator->ListParentBlocks()[static_cast<size_t>(k)].get();
    const Transform* block = layer->transform().GetChild(0);
    EXPECT_NEAR(block->position().y - 0.5f, -static_cast<float>(k), 1e-4f);  // the block's bottom
    EXPECT_NEAR(block->position().y + 0.5f, -static_cast<float>(k) + 1.0f, 1e-4f);
  }
  // Below the last layer a floor that never goes.
  RaycastHit hit;
  // The ray starts at y = -2.5, already below the top of the last layer's plane at -2, so the
  // plane can't be what it finds at -3. Only the Floor layer is asked for, which keeps other
  // colliders out of the result.
  ASSERT_TRUE(Physics::Raycast({5.5f, -2.5f, 5.5f}, Vector3::down, hit, 5.0f, LayerMask::Of(GameLayers::Floor)));
  EXPECT_NEAR(hit.point.y, -3.0f, 1e-3f);
}

TEST_F(LevelScene, TheDepositAreaWorksAtEveryDepthFromTheStrip) {
  Load();
  auto* deposit = engine().FindObjectOfType<DepositArea>();
  const Bounds volume = deposit->GetComponent<BoxCollider>()->bounds();
  EXPECT_TRUE(deposit->GetComponent<BoxCollider>()->isTrigger());
  EXPECT_LT(volume.min().y, -3.0f);  // below the deepest plane
  EXPECT_GT(volume.max().y, 1.0f);   // above the rim
  // On the strip: outside the pit's cells.
  EXPECT_LT(volume.max().z, generator->transform().position().z - 0.5f + 1e-3f);
  EXPECT_EQ(deposit->thresherController.get(), engine().FindObjectOfType<ThresherController>());
}

TEST_F(LevelScene, TheCollisionMatrixKeepsVehiclesOutOfBlocksAndLootOnThem) {
  Load();
  const PhysicsLayers& layers = engine().System<PhysicsWorld>().layers();
  using GameLayers::Vehicle, GameLayers::Floor, GameLayers::Default, GameLayers::Area, GameLayers::Gem,
      GameLayers::Grinder, GameLayers::Occluder;
  constexpr int Block = GameLayers::Block;
  struct Case {
    int a, b;
    bool collide;
  };
  // The vehicle passes through blocks and gems while the grinder touches both, so breaking blocks
  // doesn't depend on the car's body bumping into them. Gems collide with floor and blocks, which
  // lets them come to rest there, and debris ignores gems and other debris.
  for (const Case& c : {Case{Vehicle, Block, false}, Case{Vehicle, Floor, true}, Case{Vehicle, Default, true},
                        Case{Vehicle, Area, true}, Case{Vehicle, Gem, false}, Case{Grinder, Block, true},
                        Case{Grinder, Gem, true}, Case{Grinder, Floor, false}, Case{Gem, Floor, true},
                        Case{Gem, Block, true}, Case{Gem, Default, true}, Case{Occluder, Vehicle, false},
                        Case{Occluder, Gem, false}, Case{GamePhysics::Decor, Vehicle, false}, Case{Area, Gem, false},
                        Case{GameLayers::Debris, Block, true}, Case{GameLayers::Debris, Floor, true},
                        Case{GameLayers::Debris, Gem, false}, Case{GameLayers::Debris, GameLayers::Debris, false}}) {
    EXPECT_EQ(layers.GetCollision(c.a, c.b), c.collide) << layers.LayerToName(c.a) << " / " << layers.LayerToName(c.b);
  }
}

TEST_F(LevelScene, AGemDroppedOnTheQuarryRestsOnTheBlocks) {
  Load();
  GameObject* gem = PoolController::Instance().GetPooledElement(PoolController::PooledObjectType::Gem);
  ASSERT_TRUE(gem);
  gem->GetComponent<StackItem>()->ResetSelf();
  // The drop starts two units above the top layer's blocks, whose tops are at y = 1. After two
  // seconds the gem's centre should be about 0.2 above them, and the tolerance allows for the way
  // it happens to land.
  gem->transform().SetPosition({6.0f, 3.0f, 6.0f});
  StepSeconds(2.0f);
  EXPECT_NEAR(gem->transform().position().y, 1.2f, 0.15f);  // on the top layer's block
}

TEST_F(LevelScene, TheShownCarFollowsTheSavedUpgradesAndIsTheCamerasAndArrowsTarget) {
  GameStatsController::StatsState saved;
  saved.crusherRangeLevel = 4;  // the second car, its second crushing element
  saved.crusherCapacityLevel = 1;
  // The save has to be written before Load, because the car to show is picked from the saved range
  // level while the scene starts up.
  PlayerPrefsWrapper::SetString(GameStatsController::STATS_STATE_PREFS_KEY, ToJson(saved));
  Load();
  auto* cars = engine().FindObjectOfType<CarUpgradeController>();
  ASSERT_TRUE(cars);
  ASSERT_EQ(cars->crusherCars.size(), 3u);
  EXPECT_EQ(cars->activeCrusherCarIndex, 1);
  const auto* capacity = GameStatsController::Instance().crusherCapacityUpgradeValueStorage.get();
  ASSERT_TRUE(capacity);
  for (size_t i = 0; i < cars->crusherCars.size(); ++i) {
    GameObject* car = cars->crusherCars[i].get();
    ASSERT_TRUE(car);
    EXPECT_EQ(car->activeSelf(), i == 1) << "car " << i;
    // The argument true includes inactive children. Two of the three cars are hidden, and the
    // upgrade levels must reach them as well, so that a car is already up to date when it is shown
    // later.
    for (ItemInteractionArea* area : car->GetComponentsInChildren<ItemInteractionArea>(true)) {
      EXPECT_EQ(area->areaInteractionLevel, 4) << "car " << i;
    }
    EXPECT_EQ(car->GetComponent<StackController>()->StackHeight(), static_cast<int>(capacity->elements[1].data));
  }
  Transform* shown = &cars->crusherCars[1]->transform();
  EXPECT_EQ(engine().FindObjectOfType<Player>(), cars->crusherCars[1]->GetComponent<Player>());
  EXPECT_EQ(CameraController::Instance().objectFollow->target.get(), shown);
  EXPECT_EQ(DirectionArrow::Instance().arrowOwner.get(), shown);
  // Blocks are levelled from the same range level: R - 1 for the first layers, R for the last.
  EXPECT_EQ(level->BlocksOfLayer(0).front()->GetDirtBlock()->InteractionTargetLevel(), 3);
}

TEST_F(LevelScene, TheCameraFollowsWithoutTurningAndLooksDownOnTheCar) {
  Load();
  Camera* camera = Camera::main();
  ASSERT_TRUE(camera);
  auto* follow = camera->GetComponent<Ovek_Framework::ObjectFollow>();
  ASSERT_TRUE(follow);
  EXPECT_FALSE(follow->followRotation);
  Transform* car = follow->target.get();
  ASSERT_TRUE(car);
  const Vector3 pitchBefore = camera->transform().eulerAngles();
  // Driving a few seconds: the camera keeps its pitch and heading and stays behind and above.
  car->SetPosition(car->position() + Vector3(2.0f, 0.0f, 3.0f));
  StepSeconds(3.0f);
  EXPECT_NEAR(camera->transform().eulerAngles().x, pitchBefore.x, 1e-3f);
  EXPECT_NEAR(camera->transform().eulerAngles().y, pitchBefore.y, 1e-3f);
  EXPECT_GT(pitchBefore.x, 30.0f);
  EXPECT_LT(pitchBefore.x, 75.0f);
  const Vector3 toCar = car->position() - camera->transform().position();
  EXPECT_NEAR((camera->transform().position() - car->position() - follow->Offset()).magnitude(), 0.0f, 0.3f);
  // The dot product of two unit vectors is the cosine of the angle between them. A value above
  // cos(20°) means the car is less than 20 degrees away from the centre of the view.
  EXPECT_GT(Vector3::Dot(camera->transform().forward(), toCar.normalized()), std::cos(20.0f * Mathf::Deg2Rad));
}

TEST_F(LevelScene, BothUpgradePadsStandOnTheServiceStrip) {
  Load();
  auto areas = engine().FindObjectsOfType<UpgradeArea>();
  ASSERT_EQ(areas.size(), 2u);
  int crusherPads = 0;
  for (UpgradeArea* area : areas) {
    if (area->isCrusherUpgradeArea) ++crusherPads;
    const Bounds bounds = area->GetComponent<BoxCollider>()->bounds();
    // On the strip beside the pit, reaching from above the rim below the deepest plane.
    EXPECT_LT(bounds.max().z, -0.5f);
    EXPECT_GT(bounds.max().y, 0.0f);
    EXPECT_LT(bounds.min().y, -3.0f);
  }
  // There are exactly two areas, so a count of one also shows that the other isn't a crusher pad.
  EXPECT_EQ(crusherPads, 1);
}

TEST_F(LevelScene, EveryPoolOfTheGeneralPoolIsFilled) {
  Load();
  PoolController& pools = PoolController::Instance();
  // Walks the pool types as integers from 0 up to Gold, so it relies on Gold being the last
  // enumerator and on there being no gaps. A type added after Gold needs a new upper bound here.
  for (int32_t type = 0; type <= static_cast<int32_t>(PoolController::PooledObjectType::Gold); ++type) {
    EXPECT_GE(pools.GetAllPooledObjects(type).size(), 2u) << type;
  }
  EXPECT_EQ(engine().FindObjectOfType<UIController>()->levelPanel.levelText->text(), "LEVEL 1");
}

TEST_F(LevelScene, MissingDataBuildsAnErrorSceneInsteadOfCrashing) {
  TempDir empty;
  const char* old = std::getenv("STRATA_CONTENT_DIR");
  // The text is copied before setenv, which may invalidate the pointer from getenv. Afterwards the
  // pointer serves only to tell whether the variable was set at all, which the copy can't show.
  const std::string saved = old ? old : "";
  setenv("STRATA_CONTENT_DIR", empty.path().c_str(), 1);
  RegisterScenes(engine());
  // Loading still succeeds without data. The failure shows in the scene itself: no level
  // controller, a log entry with the file's name and the reason as text on the screen.
  ASSERT_TRUE(engine().scenes().LoadScene(1));
  StepFrames(3);
  if (old) setenv("STRATA_CONTENT_DIR", saved.c_str(), 1); else unsetenv("STRATA_CONTENT_DIR");

  EXPECT_EQ(engine().FindObjectOfType<CurrentLevelController>(), nullptr);
  EXPECT_TRUE(logCapture().ContainsSubstring("level_01.json"));
  bool shown = false;
  for (Text* text : engine().FindObjectsOfType<Text>()) shown |= text->text().find("cannot open") != std::string::npos;
  EXPECT_TRUE(shown);
}

}  // namespace
