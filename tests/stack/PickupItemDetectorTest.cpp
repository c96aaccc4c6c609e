/*
 * Lets the physics step drop objects into a vehicle's trigger box and checks which of them end up
 * in its stack. The detector sits on a child object and passes touching items to the stack it
 * finds above itself. A gem that is accepted changes state, loses its collision and raises the
 * saved gem counter; a refused one keeps falling. The tests advance a second of simulated time and
 * then inspect the gem, the stack and the counter.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/framework/events/EventController.h"
#include "game/framework/events/EventPayloads.h"
#include "game/framework/tools/PlayerPrefsWrapper.h"
#include "game/stack/PickupItemDetector.h"
#include "tests/stack/StackScene.h"
#include "tests/support/EngineTest.h"

using namespace stack_test;
using Ovek_Framework::Tools::PlayerPrefsWrapper;

namespace suite {

// A vehicle at the origin whose 2 m trigger box feeds its stack; gems fall into it from above.
class PickupItemDetector : public EngineTest {
 protected:
  ::StackController& MakeVehicle(const StackSetup& setup = {}) {
    ::StackController& stack = MakeStack(engine(), setup, "Car", [](GameObject& car) {
      GameObject& zone = car.engine().CreateObject("Detector", &car.transform());
      // The box reaches 1 m from the origin on each axis, so gems dropped at x = -0.5 and 0.5 both
      // pass through it.
      zone.AddComponent<BoxCollider>().SetSize({2, 2, 2});
      zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
      zone.AddComponent<::PickupItemDetector>();
    });
    detector = stack.GetComponentInChildren<::PickupItemDetector>();
    return stack;
  }
  ::StackItem& DropGem(float x) { return MakeItem(engine(), false, {x, 3, 0}, true); }

  ::PickupItemDetector* detector = nullptr;
};

TEST_F(PickupItemDetector, FindsTheStackAmongItsAncestors) {
  ::StackController& stack = MakeVehicle();
  ASSERT_NE(detector, nullptr);
  // The detector has no stack of its own; it was linked to the one on its parent without being
  // told.
  EXPECT_EQ(detector->LinkedStack(), &stack);
}

TEST_F(PickupItemDetector, AGemFallingInIsStackedAndCounted) {
  ::StackController& stack = MakeVehicle();
  ::StackItem& gem = DropGem(0.0f);
  StepSeconds(1.0f);
  ASSERT_EQ(stack.Count(), 1);
  EXPECT_EQ(stack.GetStackItems()[0].get(), &gem);
  EXPECT_EQ(gem.CurrentItemState(), StackItemState::PickedUp);
  // The stack moves the gem from here on, so its body no longer falls and its collider no longer
  // touches anything.
  EXPECT_TRUE(gem.GetComponent<Rigidbody>()->isKinematic());
  EXPECT_FALSE(gem.GetCollider()->enabled());
  EXPECT_EQ(gem.transform().parent(), stack.stackItemParent.get());
  EXPECT_EQ(PlayerPrefsWrapper::GetInt(::StackItem::GEM_COUNT_PREFS_KEY), 1);
}

TEST_F(PickupItemDetector, AGemRefusedByAFullStackIsLeftLoose) {
  ::StackController& stack = MakeVehicle({.gemBases = 1, .height = 3});  // capacity 1
  DropGem(-0.5f);
  ::StackItem& late = DropGem(0.5f);
  // Starting 1 m higher makes this gem the second to arrive. From equal heights it would be open
  // which of the two gets the only place.
  late.transform().SetPosition({0.5f, 4.0f, 0.0f});
  StepSeconds(1.0f);
  EXPECT_EQ(stack.Count(), 1);
  EXPECT_EQ(late.CurrentItemState(), StackItemState::AvailableForPickup);
  EXPECT_FALSE(late.GetComponent<Rigidbody>()->isKinematic());
  EXPECT_LT(late.transform().position().y, 0.0f);  // fell through the zone
  // Counts accepted gems only: the refused one touched the zone but added nothing.
  EXPECT_EQ(PlayerPrefsWrapper::GetInt(::StackItem::GEM_COUNT_PREFS_KEY), 1);
}

TEST_F(PickupItemDetector, AfterTheLevelIsWonGemsTouchingTheDetectorStayLoose) {
  ::StackController& stack = MakeVehicle();
  // Sent before the gem is dropped, so the stack has already stopped accepting when the gem
  // reaches the zone.
  Ovek_Framework::Events::EventController::TriggerEvent(Ovek_Framework::Events::ObservedEventType::LevelWon,
                                                        LevelWonData(true));
  ::StackItem& gem = DropGem(0.0f);
  StepSeconds(1.0f);
  EXPECT_TRUE(stack.IsEmpty());
  EXPECT_EQ(gem.CurrentItemState(), StackItemState::AvailableForPickup);
  // The counter follows the stack's answer, not the contact.
  EXPECT_EQ(PlayerPrefsWrapper::GetInt(::StackItem::GEM_COUNT_PREFS_KEY), 0);
}

TEST_F(PickupItemDetector, ObjectsWithoutAStackItemAreIgnored) {
  ::StackController& stack = MakeVehicle();
  GameObject& rock = engine().CreateObject("Rock");
  rock.transform().SetPosition({0, 3, 0});
  rock.AddComponent<BoxCollider>();
  // The body makes the rock fall through the zone just as a gem does, so only the lack of a stack
  // item sets it apart.
  rock.AddComponent<Rigidbody>();
  StepSeconds(1.0f);
  EXPECT_TRUE(stack.IsEmpty());
}

}  // namespace suite
