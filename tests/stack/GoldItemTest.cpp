/*
 * Checks that a coin flies to a vehicle with a stack and destroys itself on arrival, while other
 * objects leave it alone. The tests call the trigger callback directly and then advance the time.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/stack/GoldItem.h"
#include "tests/stack/StackScene.h"
#include "tests/support/EngineTest.h"

using namespace stack_test;

namespace suite {

class GoldItem : public EngineTest {
 protected:
  void SetUp() override {
    GameObject& go = engine().CreateObject("Coin");
    go.transform().SetPosition({0, 0, 0});
    go.AddComponent<BoxCollider>().SetIsTrigger(true);
    coin = &go.AddComponent<::GoldItem>();
  }
  ::GoldItem* coin = nullptr;
};

TEST_F(GoldItem, FliesToTheStackThatTouchesItAndDisappears) {
  ::StackController& stack = MakeStack(engine(), {}, "Car", [](GameObject& car) {
    car.transform().SetPosition({2, 0, 0});
    car.AddComponent<BoxCollider>();
  });
  // A Ref tests false once its object is destroyed, so it can be asked after the flight, when the
  // coin pointer must no longer be used.
  Ref<GameObject> self = &coin->gameObject();
  EngineAccess::TriggerEnter(*coin, *stack.GetComponent<Collider>());
  StepSeconds(0.1f);
  ASSERT_TRUE(self);
  // The wide tolerance accepts x from 0.9 to 2.1: well under way, without fixing the easing curve.
  EXPECT_NEAR(self->transform().position().x, 1.5f, 0.6f);
  StepSeconds(0.15f);
  EXPECT_FALSE(self);
}

TEST_F(GoldItem, IgnoresObjectsWithoutAStack) {
  GameObject& rock = engine().CreateObject("Rock");
  rock.transform().SetPosition({2, 0, 0});
  auto& collider = rock.AddComponent<BoxCollider>();
  EngineAccess::TriggerEnter(*coin, collider);
  StepSeconds(0.5f);
  // Half a second is twice the time in which the coin above finished its flight.
  EXPECT_EQ(coin->transform().position(), Vector3::zero);
}

}  // namespace suite
