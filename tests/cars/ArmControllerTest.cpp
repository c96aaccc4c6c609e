/*
 * Checks that a car's arms swing between a retracted and an extended rotation when driven by input
 * events, by direct calls and by a trigger area. The fixture builds a car with two arm parts and
 * gives the controller a pose entry for each, matched by index. A test gives a command, steps
 * enough frames for the swing to end and compares the parts' local rotations with the goal.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/math/Quaternion.h"
#include "game/crusher/cars/ArmController.h"
#include "game/crusher/cars/ArmTriggerArea.h"
#include "game/framework/events/EventController.h"
#include "tests/support/EngineTest.h"

namespace {

using Ovek_Framework::Events::EventController;
using Ovek_Framework::Events::ObservedEventType;

// Has the same name as the component under test, which is therefore written ::ArmController in
// here.
class ArmController : public EngineTest {
 protected:
  static constexpr Vector3 kRetracted{0.0f, 0.0f, 0.0f};
  static constexpr Vector3 kExtended{0.0f, 80.0f, 0.0f};

  void SetUp() override {
    engine().BeginBuild();
    GameObject& car = engine().CreateObject("Car");
    arms_ = &car.AddComponent<::ArmController>();
    for (int i = 0; i < 2; ++i) {
      GameObject& part = engine().CreateObject("Arm" + std::to_string(i), &car.transform());
      parts_.push_back(&part.transform());
      arms_->armParts.emplace_back(&part.transform());
      // The parts mirror each other: part 0 extends to +80 degrees about y, part 1 to -80.
      const Vector3 side = i == 0 ? kExtended : -kExtended;
      arms_->armPositionsData.push_back({kRetracted, side, 0.2f});
    }
    engine().EndBuild();
    StepFrames(1);
  }
  // Needs both parts within half a degree of the goal. In mid-swing At(true) and At(false) are
  // both false, so a false result doesn't mean the opposite pose.
  bool At(bool extended) const {
    for (size_t i = 0; i < parts_.size(); ++i) {
      const Vector3 side = i == 0 ? kExtended : -kExtended;
      const Vector3 goal = extended ? side : kRetracted;
      if (Quaternion::Angle(parts_[i]->localRotation(), Quaternion::Euler(goal)) > 0.5f) return false;
    }
    return true;
  }

  ::ArmController* arms_ = nullptr;
  std::vector<Transform*> parts_;
};

TEST_F(ArmController, ArmsSwingOutWhileTheStickIsHeld) {
  EventController::TriggerEvent(ObservedEventType::InputStarted);
  StepFrames(5);
  EXPECT_FALSE(At(true)) << "on the way";
  StepFrames(8);
  EXPECT_TRUE(At(true));
  EventController::TriggerEvent(ObservedEventType::InputStopped);
  StepFrames(13);
  EXPECT_TRUE(At(false));
}

TEST_F(ArmController, ALaterCommandWins) {
  arms_->ToggleArmState(true);
  arms_->ToggleArmState(false);  // replaces the pending extension
  StepFrames(15);
  EXPECT_TRUE(At(false));
}

TEST_F(ArmController, TestButtonAlternates) {
  arms_->ToggleArm();
  StepFrames(15);
  EXPECT_TRUE(At(true));
  EXPECT_FALSE(arms_->flag);
  arms_->ToggleArm();
  StepFrames(15);
  EXPECT_TRUE(At(false));
}

TEST_F(ArmController, PartsWithoutDataStayPut) {
  // Leaves two parts but one pose entry: part 0 must still extend, while part 1 keeps its exact
  // starting rotation.
  arms_->armPositionsData.pop_back();
  arms_->ToggleArmState(true);
  StepFrames(15);
  EXPECT_LT(Quaternion::Angle(parts_[0]->localRotation(), Quaternion::Euler(kExtended)), 0.5f);
  EXPECT_EQ(parts_[1]->localRotation(), Quaternion::identity);
}

TEST_F(ArmController, TriggerAreaExtendsAndRetractsTheArmsItTouches) {
  engine().BeginBuild();
  auto& area = engine().CreateObject("ArmArea").AddComponent<ArmTriggerArea>();
  area.isTrigger = false;
  engine().EndBuild();
  int started = 0;
  int stopped = 0;
  area.OnInteractionStarted.Subscribe([&started] { ++started; });
  area.OnInteractionStopped.Subscribe([&stopped] { ++stopped; });

  area.Interact(arms_);
  StepFrames(15);
  EXPECT_TRUE(At(true));
  // The two directions differ: Interact moves the arms without raising its event, StopInteraction
  // raises its own once.
  EXPECT_EQ(started, 0) << "no started notification";
  area.StopInteraction(arms_);
  EXPECT_EQ(stopped, 1);
  StepFrames(15);
  EXPECT_TRUE(At(false));

  area.Interact(nullptr);
  area.StopInteraction(nullptr);
  EXPECT_EQ(stopped, 1) << "nothing for a missing target";
}

}  // namespace
