/*
 * Checks the three car models and the fleet built from them, from single parts up to a drive on a
 * physics floor. One test reads each model through the same record the upgrade controller uses,
 * others build the whole fleet with BuildCrusherCars and look at placement, levels and driving,
 * and the last ones parse fleet settings from economy JSON. The fleet tests make the stats before
 * the cars, since the shown car follows from the range level.
 */
#include <gtest/gtest.h>

#include <any>

#include "content/cars/CrusherCars.h"
#include "content/ContentData.h"
#include "content/cars/CrusherFleet.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefab.h"
#include "engine/math/Vector2.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/crusher/CrusherMovementController.h"
#include "game/crusher/GameLayers.h"
#include "game/crusher/cars/ArmController.h"
#include "game/crusher/effects/BladeColourController.h"
#include "game/crusher/effects/PhysicsWheelRotator.h"
#include "game/crusher/effects/TrackMovementController.h"
#include "game/framework/events/EventController.h"
#include "game/stack/PickupItemDetector.h"
#include "game/stack/StackGoldController.h"
#include "tests/cars/CarScene.h"
#include "tests/support/EngineTest.h"

namespace {

using cars::CrusherCarModel;
using Ovek_Framework::Events::EventController;
using Ovek_Framework::Events::ObservedEventType;

// The callback adds nothing, so the gem and gold prefabs handed to the cars are bare objects.
Prefab Loot(const char* name) {
  return Prefab(name, [](GameObject&) {});
}

class CrusherCars : public EngineTest {
 protected:
  GameObject& MakeModel(CrusherCarModel model, const Vector3& position = Vector3::zero) {
    engine().BeginBuild();
    GameObject* car = Instantiate(cars::CrusherCar(model, {}, Loot("Gem"), Loot("Gold")), position, Quaternion::identity);
    engine().EndBuild();
    return *car;
  }
  // A static floor with its top at y = 0, on the floor layer.
  void MakeFloor() {
    GameLayers::NameGameLayers(engine().System<PhysicsWorld>().layers());
    GameObject& floor = engine().CreateObject("Floor");
    floor.SetLayer(GameLayers::Floor);
    // The box is 1 unit high, so a centre at -0.5 puts its top at -0.5 + 0.5 = 0.
    floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<BoxCollider>().SetSize({60.0f, 1.0f, 60.0f});
  }
};

TEST_F(CrusherCars, EveryModelCarriesWhatTheUpgradeControllerDrives) {
  // Length and capacity are carried across the loop as plain values, because Restart ends the
  // scene they were read from. The models must stay in the order small to large for the growth
  // checks to hold.
  float previousLength = 0.0f;
  int32_t previousCapacity = 0;
  for (CrusherCarModel model : {CrusherCarModel::Small, CrusherCarModel::Medium, CrusherCarModel::Large}) {
    Restart();
    GameObject& car = MakeModel(model);
    // Built by hand from a lone car, with no controller in the scene, so a null field here points
    // at a part the model lacks.
    const CarUpgradeController::UpgradableCarData data(&car);
    ASSERT_NE(data.stackController.get(), nullptr);
    ASSERT_NE(data.elementRotationController.get(), nullptr);
    ASSERT_NE(data.upgradeEffectController.get(), nullptr);
    ASSERT_NE(data.maxPopupController.get(), nullptr);
    ASSERT_NE(car.GetComponent<CrusherMovementController>(), nullptr);
    EXPECT_EQ(data.interactableAreas.size(), model == CrusherCarModel::Large ? 3u : 1u) << "arms grind too";
    EXPECT_EQ(data.elementRotationController->rotationElements.size(), static_cast<size_t>(cars::kRotationElements));
    EXPECT_FALSE(data.elementRotationController->rotationData.empty());
    ASSERT_NE(car.GetComponentInChildren<PickupItemDetector>(), nullptr);
    // Both lookups must reach the same stack, or the detector would be linked to one the
    // controller does not upgrade.
    EXPECT_EQ(car.GetComponentInChildren<PickupItemDetector>()->LinkedStack(), data.stackController.get());
    EXPECT_NE(car.GetComponentInChildren<StackGoldController>(), nullptr);
    EXPECT_NE(car.GetComponentInChildren<BladeColourController>(), nullptr);
    // Arms and tracks belong to the large model alone, and the other two have wheels. Comparing
    // two booleans makes each line check presence and absence alike.
    EXPECT_EQ(car.GetComponent<ArmController>() != nullptr, model == CrusherCarModel::Large);
    EXPECT_EQ(car.GetComponentInChildren<TrackMovementController>() != nullptr, model == CrusherCarModel::Large);
    EXPECT_EQ(car.GetComponentInChildren<PhysicsWheelRotator>() != nullptr, model != CrusherCarModel::Large);

    const float length = car.GetComponent<BoxCollider>()->size().z;
    EXPECT_GT(length, previousLength) << "models grow";
    EXPECT_GT(data.stackController->Capacity(), previousCapacity) << "and carry more";
    previousLength = length;
    previousCapacity = data.stackController->Capacity();
  }
}

TEST_F(CrusherCars, FleetShowsTheCarOfTheRangeLevelAtTheStartPoint) {
  struct Case {
    int32_t level;
    int car;
  };
  // With the default unlock levels 0, 3 and 6, level 4 has passed 3 but not 6 and gives car 1.
  for (const Case& c : {Case{0, 0}, Case{4, 1}, Case{7, 2}}) {
    Restart();
    cars_test::MakeStats(engine(), c.level, 0);
    CameraController& camera = cars_test::MakeCamera(engine());
    DirectionArrow& arrow = cars_test::MakeArrow(engine());
    engine().BeginBuild();
    // The yaw of 90 degrees turns forward from +z to +x, which is why the heading is compared with
    // Vector3::right below.
    CarUpgradeController& controller = cars::BuildCrusherCars({}, {3.0f, 0.0f, -2.0f}, Quaternion::Euler(0.0f, 90.0f, 0.0f),
                                                              Loot("Gem"), Loot("Gold"));
    engine().EndBuild();
    StepFrames(1);
    ASSERT_EQ(controller.crusherCars.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(controller.crusherCars[i]->activeSelf(), i == c.car) << "level " << c.level;
    GameObject* shown = controller.crusherCars[c.car].get();
    const Vector3 at = shown->transform().position();
    EXPECT_FLOAT_EQ(at.x, 3.0f);
    EXPECT_FLOAT_EQ(at.z, -2.0f);
    EXPECT_NEAR(at.y, 0.0f, 0.01f) << "no floor here: it has begun to fall";
    EXPECT_LT(Vector3::Distance(shown->transform().forward(), Vector3::right), 1e-4f);
    EXPECT_EQ(camera.objectFollow->Target(), &shown->transform());
    EXPECT_EQ(arrow.arrowOwner.get(), &shown->transform());
    // The records cover the hidden cars too, so the levels must have been pushed to all three;
    // capacity level 0 means height 3.
    for (const auto& data : controller.crusherCarsData) {
      for (const auto& area : data.interactableAreas) EXPECT_EQ(area->areaInteractionLevel, c.level);
      EXPECT_EQ(data.stackController->StackHeight(), 3);
    }
  }
}

TEST_F(CrusherCars, TheShownCarDrivesOnTheFloorWithTheStick) {
  MakeFloor();
  cars_test::MakeStats(engine(), 0, 0);
  engine().BeginBuild();
  CarUpgradeController& controller =
      cars::BuildCrusherCars({}, {0.0f, 0.05f, 0.0f}, Quaternion::identity, Loot("Gem"), Loot("Gold"));
  engine().EndBuild();
  StepFrames(10);  // settle on the floor
  GameObject& car = *controller.crusherCars[0];
  // Read after settling, so the height check compares two resting positions and leaves out the
  // 0.05 drop.
  const Vector3 start = car.transform().position();
  Transform& wheel = *car.GetComponentInChildren<PhysicsWheelRotator>()->wheels.front();
  const Quaternion wheelStart = wheel.localRotation();

  EventController::TriggerEvent(ObservedEventType::InputStarted);
  // The stick event is sent again before each of the 60 frames, 1.2 s in all. Its y of 1 drives
  // the car towards +z.
  for (int i = 0; i < 60; ++i) {
    EventController::TriggerEvent(ObservedEventType::InputCommencing, std::any(Vector2(0.0f, 1.0f)));
    StepFrames(1);
  }
  const Vector3 end = car.transform().position();
  EXPECT_GT(end.z - start.z, 1.0f) << "drives forward";
  EXPECT_NEAR(end.y, start.y, 0.05f) << "stays on the floor";
  EXPECT_GT(Quaternion::Angle(wheel.localRotation(), wheelStart), 1.0f) << "the wheels turn";
}

TEST_F(CrusherCars, FleetSettingsComeFromTheEconomyData) {
  struct Case {
    const char* json;
    bool ok;
    std::vector<int32_t> unlock;
    float sawAtLevel2;
  };
  // Keys left out fall back to defaults, giving 180 + 60 * 2 = 300 at level 2, while a key that is
  // present but malformed refuses the whole settings. The Addition case sums 90 + 10 + 2 = 102.
  const Case cases[] = {
      {R"({})", true, {0, 3, 6}, 180.0f + 60.0f * 2},
      {R"({"carUpgradeLevelConfig": {"newCarUnlockLevels": [0, 2, 5]}})", true, {0, 2, 5}, 300.0f},
      {R"({"carUpgradeLevelConfig": [0, 1],
           "sawSpeedCalculator": {"initialValue": 90, "a": 10, "operationType": "Addition"}})",
       true, {0, 1}, 102.0f},
      {R"({"carUpgradeLevelConfig": {"levels": [0]}})", false, {}, 0.0f},
      {R"({"sawSpeedCalculator": {"a": 1}})", false, {}, 0.0f},
      {R"([1, 2])", false, {}, 0.0f},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto settings = cars::CrusherFleetSettingsFromJson(nlohmann::ordered_json::parse(c.json), &error);
    // An ASSERT, so that the settings are not dereferenced below when the parse unexpectedly gave
    // none.
    ASSERT_EQ(settings.has_value(), c.ok) << c.json << ": " << error;
    if (!c.ok) {
      EXPECT_NE(error.find("crusher cars"), std::string::npos) << error;
      continue;
    }
    EXPECT_EQ(settings->unlockLevels.newCarUnlockLevels, c.unlock) << c.json;
    EXPECT_FLOAT_EQ(settings->sawSpeed.CalculateValue(2.0f), c.sawAtLevel2) << c.json;
  }
}

TEST_F(CrusherCars, TheShippedEconomyDataGivesFleetSettings) {
  std::string error;
  const auto economy = LoadContentJson("economy.json", &error);
  ASSERT_TRUE(economy.has_value()) << error;
  const auto settings = cars::CrusherFleetSettingsFromJson(*economy, &error);
  ASSERT_TRUE(settings.has_value()) << error;
  // Loose limits let the shipped numbers be retuned without a change to this test.
  EXPECT_FALSE(settings->unlockLevels.newCarUnlockLevels.empty());
  EXPECT_GT(settings->sawSpeed.CalculateValue(0.0f), 0.0f);
}

}  // namespace
