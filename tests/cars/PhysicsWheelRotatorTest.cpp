/*
 * Checks that wheels turn by rotationValue times each speed the car's movement controller reports.
 * SetUp builds a car with an axle below it and two wheels below the axle, and gives the rotator
 * its wheels but no reference to the mover. One test raises the speed event by hand, the other
 * starts the input and lets the mover report as the car drives.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "game/crusher/CrusherMovementController.h"
#include "game/crusher/effects/PhysicsWheelRotator.h"
#include "game/framework/events/EventController.h"
#include "tests/support/EngineTest.h"

namespace {

using Ovek_Framework::Events::EventController;
using Ovek_Framework::Events::ObservedEventType;

// The fixture has the same name as the component under test, so the component is written with a
// leading :: throughout.
class PhysicsWheelRotator : public EngineTest {
 protected:
  void SetUp() override {
    engine().BeginBuild();
    GameObject& car = engine().CreateObject("Car");
    car.AddComponent<Rigidbody>().SetIsKinematic(true);
    mover_ = &car.AddComponent<CrusherMovementController>();
    GameObject& axle = engine().CreateObject("Axle", &car.transform());
    rotator_ = &axle.AddComponent<::PhysicsWheelRotator>();
    for (const char* name : {"WheelL", "WheelR"}) {
      GameObject& wheel = engine().CreateObject(name, &axle.transform());
      // Lying on its side, the wheel has its local y along the axle, so a roll is a turn about
      // local y and not about the car's up axis.
      wheel.transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});  // lying on its side
      wheels_.push_back(&wheel.transform());
      rotator_->wheels.emplace_back(&wheel.transform());
    }
    rotator_->rotationValue = {0.0f, 10.0f, 0.0f};  // about the wheel's own axle
    engine().EndBuild();
  }
  CrusherMovementController* mover_ = nullptr;
  ::PhysicsWheelRotator* rotator_ = nullptr;
  std::vector<Transform*> wheels_;
};

TEST_F(PhysicsWheelRotator, TurnsEachWheelByRotationValueTimesEachSpeedReport) {
  // Disabling the mover does not stop listeners from hearing the events raised directly below.
  mover_->SetEnabled(false);  // reports come from the test only
  const Quaternion start = wheels_[0]->localRotation();
  mover_->OnMovementSpeedChanged.Raise(0.0f);
  EXPECT_EQ(wheels_[0]->localRotation(), start) << "a standing vehicle does not turn its wheels";
  mover_->OnMovementSpeedChanged.Raise(2.0f);
  mover_->OnMovementSpeedChanged.Raise(1.5f);
  for (Transform* wheel : wheels_) {
    // The reports add up: 10 * (2.0 + 1.5) = 35 degrees. No frame runs between them, so the turn
    // depends on the reports and not on elapsed time.
    EXPECT_LT(Quaternion::Angle(wheel->localRotation(), start * Quaternion::Euler(0.0f, 35.0f, 0.0f)), 1e-2f);
  }
}

TEST_F(PhysicsWheelRotator, WheelsTurnWithADrivingCar) {
  const Quaternion start = wheels_[1]->localRotation();
  StepFrames(1);
  EventController::TriggerEvent(ObservedEventType::InputStarted);
  StepFrames(10);  // speeds 0.01 ... 0.10, one report per frame
  // The ten speeds sum to 0.55, and 0.55 * 10 gives 5.5 degrees. A missed or doubled report would
  // show up here.
  EXPECT_LT(Quaternion::Angle(wheels_[1]->localRotation(), start * Quaternion::Euler(0.0f, 5.5f, 0.0f)), 1e-2f);
}

}  // namespace
