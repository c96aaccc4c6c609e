/*
 * Builds a scene of cars with an upgrade controller and checks what reaches them when the saved
 * range and capacity levels are read at start-up or raised by a purchase. The range level picks
 * the one car that is shown and the element on it, and sets saw speed and area level on the hidden
 * cars as well; the capacity level sets stack heights and popup anchors. Stats, and the camera and
 * arrow where a test uses them, are made before the controller, and a frame must run before the
 * start-up state can be read. Later purchases take effect inside the buying call.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/stack/StackItemGenerator.h"
#include "tests/cars/CarScene.h"
#include "tests/support/EngineTest.h"

namespace {

using cars_test::TestCar;

// The fixture shares its name with the game class, so inside this namespace the game class has to
// be written with a leading ::. Build appends to cars_, so a test that builds twice must call
// Restart and clear the list first.
class CarUpgradeController : public EngineTest {
 protected:
  // Three cars (the first shown), the stats at the given levels, the camera and the arrow, then
  // the controller; the first frame pushes the stats.
  void Build(int32_t rangeLevel, int32_t capacityLevel = 0, bool allCarsShown = false) {
    stats_ = &cars_test::MakeStats(engine(), rangeLevel, capacityLevel);
    camera_ = &cars_test::MakeCamera(engine());
    arrow_ = &cars_test::MakeArrow(engine());
    for (int i = 0; i < 3; ++i) {
      cars_.push_back(cars_test::MakeCar(engine(), "Car" + std::to_string(i), allCarsShown || i == 0));
    }
    controller_ = &cars_test::MakeController(engine(), cars_);
    StepFrames(1);
  }
  // Gives the index of the single active car, -1 for none and -2 for several, so comparing with an
  // index also proves that the other cars are hidden.
  int ShownCar() const {
    int shown = -1;
    for (int i = 0; i < static_cast<int>(cars_.size()); ++i) {
      if (!cars_[i].go->activeSelf()) continue;
      if (shown != -1) return -2;  // several
      shown = i;
    }
    return shown;
  }
  // A failed ASSERT leaves just this helper, not the test that called it, so the checks after a
  // refused purchase still run.
  void BuyRange() { ASSERT_TRUE(stats_->TryBuyStatUpgrade(GameStatType::CrusherRange, 0, false)); }
  void BuyCapacity() { ASSERT_TRUE(stats_->TryBuyStatUpgrade(GameStatType::CrusherCapacity, 0, false)); }

  GameStatsController* stats_ = nullptr;
  ::CameraController* camera_ = nullptr;
  ::DirectionArrow* arrow_ = nullptr;
  std::vector<TestCar> cars_;
  ::CarUpgradeController* controller_ = nullptr;
};

TEST_F(CarUpgradeController, StartUpShowsTheCarOfTheSavedRangeLevelAndSetsEveryCar) {
  // Each car covers three range levels: level 5 gives car 5 / 3 = 1 and element 5 % 3 = 2.
  const int expectedCar[] = {0, 0, 0, 1, 1, 1, 2, 2, 2};
  const int expectedElement[] = {0, 1, 2, 0, 1, 2, 0, 1, 2};  // the range rows' data
  for (int32_t level = 0; level < 9; ++level) {
    // Starting afresh for each level makes it a saved level read at start-up rather than one
    // reached by purchases.
    Restart();
    cars_.clear();
    Build(level);
    const int car = expectedCar[level];
    EXPECT_EQ(controller_->activeCrusherCarIndex, car) << "level " << level;
    EXPECT_EQ(ShownCar(), car) << "level " << level;
    ASSERT_NE(controller_->CurrentCrusherCarData(), nullptr);
    EXPECT_EQ(controller_->CurrentCrusherCarData()->carGO.get(), cars_[car].go);
    EXPECT_EQ(cars_[car].ShownElement(), expectedElement[level]) << "level " << level;
    EXPECT_EQ(camera_->objectFollow->Target(), &cars_[car].go->transform());
    EXPECT_EQ(arrow_->arrowOwner.get(), &cars_[car].go->transform());
    EXPECT_EQ(StackItemGenerator::Instance().CurrentStackController(), cars_[car].stack);
    for (const TestCar& each : cars_) {
      // Level 4, for example, gives 100 + 50 * 4 = 300 on all three cars.
      for (auto* saw : each.saws) EXPECT_FLOAT_EQ(saw->rotationSpeed, 100.0f + 50.0f * level);
      for (auto* area : each.areas) EXPECT_EQ(area->areaInteractionLevel, level) << "hidden cars and parts too";
    }
  }
}

TEST_F(CarUpgradeController, GathersOneRecordPerCarWithItsAreasHiddenOnesIncluded) {
  Build(0);
  ASSERT_EQ(controller_->crusherCarsData.size(), 3u);
  // Cars 1 and 2 are inactive here, so their records show that the gathering does not skip
  // inactive objects.
  for (size_t i = 0; i < 3; ++i) {
    const auto& data = controller_->crusherCarsData[i];
    EXPECT_EQ(data.carGO.get(), cars_[i].go);
    EXPECT_EQ(data.stackController.get(), cars_[i].stack);
    EXPECT_EQ(data.elementRotationController.get(), cars_[i].elements);
    EXPECT_EQ(data.upgradeEffectController.get(), cars_[i].effects);
    EXPECT_EQ(data.maxPopupController.get(), cars_[i].popup);
    ASSERT_EQ(data.interactableAreas.size(), 2u);
    EXPECT_EQ(data.interactableAreas[1].get(), cars_[i].areas[1]);
  }
}

TEST_F(CarUpgradeController, CarsShownTogetherAtStartLeaveOnlyTheChosenOneWhereTheFirstStood) {
  // Range level 4 selects car 1, which starts at x = 1 and so has to take over the position and
  // heading of car 0 at the origin.
  stats_ = &cars_test::MakeStats(engine(), 4, 0);
  for (int i = 0; i < 3; ++i) {
    cars_.push_back(cars_test::MakeCar(engine(), "Car" + std::to_string(i), true));
    cars_.back().go->transform().SetPosition({static_cast<float>(i), 0.0f, 0.0f});
  }
  cars_[0].go->transform().SetEulerAngles({0.0f, 45.0f, 0.0f});
  controller_ = &cars_test::MakeController(engine(), cars_);
  StepFrames(1);
  EXPECT_EQ(ShownCar(), 1);
  EXPECT_EQ(cars_[1].go->transform().position(), Vector3::zero);
  EXPECT_LT(Vector3::Distance(cars_[1].go->transform().forward(), cars_[0].go->transform().forward()), 1e-5f);
}

TEST_F(CarUpgradeController, SwitchingCarsKeepsPositionAndHeading) {
  // Level 2 is the last one of the first car, so a single purchase crosses to the second.
  Build(2);
  Transform& old = cars_[0].go->transform();
  old.SetPosition({5.0f, -1.0f, 7.0f});
  old.SetEulerAngles({0.0f, 120.0f, 0.0f});
  const Vector3 forward = old.forward();
  StepFrames(1);
  BuyRange();  // level 3: the second car
  // No frame runs between the purchase and these checks, so the shown car, the camera target and
  // the arrow owner must all change within the call.
  EXPECT_EQ(ShownCar(), 1);
  Transform& now = cars_[1].go->transform();
  EXPECT_EQ(now.position(), Vector3(5.0f, -1.0f, 7.0f));
  EXPECT_LT(Vector3::Distance(now.forward(), forward), 1e-5f);
  EXPECT_EQ(camera_->objectFollow->Target(), &now);
  EXPECT_EQ(arrow_->arrowOwner.get(), &now);
  EXPECT_EQ(StackItemGenerator::Instance().CurrentStackController(), cars_[1].stack);
  EXPECT_EQ(cars_[1].ShownElement(), 0);
}

TEST_F(CarUpgradeController, ARangeLevelThatKeepsTheCarRePopsItsElementAndUpdatesEveryCar) {
  Build(0);
  Transform& car = cars_[0].go->transform();
  car.SetPosition({2.0f, 0.0f, 3.0f});
  StepFrames(1);
  BuyRange();  // level 1
  EXPECT_EQ(ShownCar(), 0);
  EXPECT_EQ(car.position(), Vector3(2.0f, 0.0f, 3.0f));
  EXPECT_EQ(cars_[0].ShownElement(), 1);
  for (const TestCar& each : cars_) {
    for (auto* saw : each.saws) EXPECT_FLOAT_EQ(saw->rotationSpeed, 150.0f);
    for (auto* area : each.areas) EXPECT_EQ(area->areaInteractionLevel, 1);
  }
  Transform& element = cars_[0].elementObjects[1]->transform();
  // The pop overshoots and settles again, so the peak is tracked frame by frame; a look at the end
  // alone would find a scale of 1.
  float largest = 0.0f;
  for (int i = 0; i < 15; ++i) {
    StepFrames(1);
    largest = std::max(largest, element.localScale().x);
  }
  EXPECT_NEAR(largest, 1.3f, 0.05f) << "the element pops in";
  EXPECT_NEAR(element.localScale().x, 1.0f, 1e-3f);
  // Saw speed and area level reach the hidden cars, the choice of element does not.
  EXPECT_EQ(cars_[1].ShownElement(), -1) << "hidden cars are not touched";
}

TEST_F(CarUpgradeController, CapacitySetsEveryCarsStackHeightAndPopupAnchor) {
  Build(0, /*capacityLevel*/ 2);
  for (const TestCar& car : cars_) {
    // The height is 3 + level, so level 2 gives 5. The anchor moves one step per level from its
    // rest position.
    EXPECT_EQ(car.stack->StackHeight(), 5);
    EXPECT_EQ(car.anchor->localPosition(), cars_test::kAnchorRest + cars_test::kAnchorStep * 2.0f);
  }
  BuyCapacity();  // level 3: height 6
  for (const TestCar& car : cars_) {
    EXPECT_EQ(car.stack->StackHeight(), 6);
    EXPECT_EQ(car.stack->Capacity(), 6 * 2 - 2);
    EXPECT_EQ(car.anchor->localPosition(), cars_test::kAnchorRest + cars_test::kAnchorStep * 3.0f);
  }
}

TEST_F(CarUpgradeController, CapacityPulsesOnlyTheShownCarAndOnlyAfterStartUp) {
  Build(0);
  BuyCapacity();  // real time 0.02 s
  StepFrames(3);
  EXPECT_EQ(cars_[0].go->transform().localScale(), Vector3::one) << "no pulse in the first 5 s";

  // These 5 s come on top of the frames already run, which puts the second purchase past the quiet
  // time.
  StepSeconds(5.0f);
  BuyCapacity();
  float largest = 0.0f;
  for (int i = 0; i < 10; ++i) {
    StepFrames(1);
    largest = std::max(largest, cars_[0].go->transform().localScale().x);
  }
  EXPECT_NEAR(largest, 1.2f, 1e-3f);
  EXPECT_NEAR(cars_[0].go->transform().localScale().x, 1.0f, 1e-3f);
  EXPECT_EQ(cars_[1].go->transform().localScale(), Vector3::one);
}

TEST_F(CarUpgradeController, AConfigWithMoreCarsThanTheSceneShowsTheLastCar) {
  stats_ = &cars_test::MakeStats(engine(), 7, 0);
  for (int i = 0; i < 2; ++i) cars_.push_back(cars_test::MakeCar(engine(), "Car" + std::to_string(i), i == 0));
  // Level 7 reaches all three unlock levels and would pick index 2, but the scene has two cars, so
  // the index is held at 1.
  controller_ = &cars_test::MakeController(engine(), cars_, {0, 3, 6});
  StepFrames(1);
  EXPECT_EQ(controller_->activeCrusherCarIndex, 1);
  EXPECT_EQ(ShownCar(), 1);
}

TEST_F(CarUpgradeController, NoCarShownMeansNoSwitch) {
  Build(0);
  for (TestCar& car : cars_) car.go->SetActive(false);
  // Index 2 is set by hand to ask for a car; with no active car to take over from, EnableActiveCar
  // leaves them all hidden.
  controller_->activeCrusherCarIndex = 2;
  controller_->EnableActiveCar();
  EXPECT_EQ(ShownCar(), -1);
}

}  // namespace
