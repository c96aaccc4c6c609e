/*
 * Checks the two ways of marking a full stack: a plain object switched on and off, and a popup
 * borrowed from a pool that follows the car on screen. Both react to the stack's count, so the
 * tests register and retrieve items and look at the marker after each step. For the pooled kind
 * the pools must exist before the car is created. Its visibility is its scale, while its active
 * flag tells whether it is out of the pool.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/stack/CarMaxPopupController.h"
#include "game/stack/StackMaxPopupController.h"
#include "tests/stack/StackScene.h"
#include "tests/support/EngineTest.h"

using namespace stack_test;

namespace suite {

class StackMaxPopupController : public EngineTest {};

TEST_F(StackMaxPopupController, TheMarkerShowsExactlyWhileTheCountEqualsTheMaximum) {
  // One base by four layers gives 4 slots and a capacity of 2, so the second item fills the stack.
  GameObject& marker = engine().CreateObject("Max");
  ::StackController& stack = MakeStack(engine(), {.gemBases = 1, .height = 4}, "Car", [&marker](GameObject& car) {
    car.AddComponent<::StackMaxPopupController>().maxCapacityPopup = &marker;
  });  // capacity 2
  StackItem& first = MakeItem(engine(), false);
  StackItem& second = MakeItem(engine(), false);
  ASSERT_TRUE(stack.TryRegisterStackedItem(&first, false, false));
  EXPECT_FALSE(marker.activeSelf());
  ASSERT_TRUE(stack.TryRegisterStackedItem(&second, false, false));
  EXPECT_TRUE(marker.activeSelf());
  ASSERT_NE(stack.RetrieveStackItem(), nullptr);
  EXPECT_FALSE(marker.activeSelf());
}

class CarMaxPopupController : public EngineTest {
 protected:
  ::StackController& MakeCar(PoolController& /*pools*/, const StackSetup& setup = {.gemBases = 1, .height = 4}) {
    ::StackController& stack = MakeStack(engine(), setup, "Car", [this](GameObject& car) {
      // The anchor is a child of the car and starts 2 above it; the controller moves it with the
      // stack height and places the popup over it. The popups field is overwritten with each car,
      // so it refers to the latest one.
      GameObject& anchor = car.engine().CreateObject("Anchor", &car.transform());
      anchor.transform().SetLocalPosition({0, 2, 0});
      auto& controller = car.AddComponent<::CarMaxPopupController>();
      controller.target = &anchor.transform();
      controller.offsetPerLevel = {0, 0.5f, 0};
      popups = &controller;
    });
    return stack;
  }
  // A hidden popup stays active and is merely scaled away, so activeSelf would not tell the two
  // states apart.
  static bool Shown(MaxPopup* popup) { return popup->transform().localScale() == Vector3::one; }

  ::CarMaxPopupController* popups = nullptr;
};

TEST_F(CarMaxPopupController, ThePooledPopupShowsExactlyWhileTheStackIsFull) {
  PoolController& pools = MakePools(engine(), {.maxPopups = 3});
  ::StackController& stack = MakeCar(pools);  // capacity 2
  MaxPopup* popup = popups->LinkedPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(Shown(popup));  // hidden when the stack was created
  StepFrames(1);

  StackItem& first = MakeItem(engine(), false);
  StackItem& second = MakeItem(engine(), false);
  ASSERT_TRUE(stack.TryRegisterStackedItem(&first, false, false));
  EXPECT_FALSE(Shown(popup));
  ASSERT_TRUE(stack.TryRegisterStackedItem(&second, false, false));
  EXPECT_TRUE(Shown(popup));
  ASSERT_NE(stack.RetrieveStackItem(), nullptr);
  EXPECT_FALSE(Shown(popup));
  EXPECT_EQ(popups->LinkedPopup(), popup);  // one popup for the car's life
}

TEST_F(CarMaxPopupController, ThePopupFollowsItsAnchorOnScreen) {
  PoolController& pools = MakePools(engine(), {.maxPopups = 3});
  GameObject& eye = engine().CreateObject("Camera");
  eye.SetTag(Camera::kMainCameraTag);
  eye.transform().SetPosition({0, 2, -10});
  const Camera& camera = eye.AddComponent<Camera>();
  MakeCar(pools);
  // The frames let the controller place the popup; the anchor's screen position is read
  // afterwards, in the same state.
  StepFrames(2);
  const Vector3 screen = camera.WorldToScreenPoint(popups->target->position());
  const Vector3 placed = popups->LinkedPopup()->transform().position();
  // Depth is left out, as only the place on the screen matters.
  EXPECT_NEAR(placed.x, screen.x, 1e-3f);
  EXPECT_NEAR(placed.y, screen.y, 1e-3f);
}

TEST_F(CarMaxPopupController, TheAnchorRisesWithTheStackHeightFromItsFirstPosition) {
  PoolController& pools = MakePools(engine(), {.maxPopups = 3});
  MakeCar(pools);
  EXPECT_EQ(popups->InitialPosition(), Vector3(0, 2, 0));
  const struct {
    int32_t height;
    float y;
  } cases[] = {{3, 2.0f}, {5, 3.0f}, {4, 2.5f}, {1, 1.0f}};
  // Height 3 keeps the first position and each level adds or takes 0.5: height 5 gives 2 + 2 * 0.5
  // = 3, height 1 gives 2 - 2 * 0.5 = 1. The heights go up and down on purpose: a result built on
  // the previous position instead of the first would fail at 4.
  for (const auto& c : cases) {
    popups->HandleMaxPopupPosition(c.height);
    EXPECT_EQ(popups->target->localPosition(), Vector3(0, c.y, 0)) << c.height;
  }
}

TEST_F(CarMaxPopupController, HidingTheCarHandsThePopupBackToThePool) {
  PoolController& pools = MakePools(engine(), {.maxPopups = 3});
  MakeCar(pools);
  MaxPopup* first = popups->LinkedPopup();
  ASSERT_NE(first, nullptr);
  popups->gameObject().SetActive(false);
  EXPECT_FALSE(first->gameObject().activeSelf());
  // Deactivating the car is enough to return the popup; the car need not be destroyed.
  EXPECT_EQ(ActiveInPool(pools, PooledObjectType::MaxPopup), 0);

  popups->gameObject().SetActive(true);
  StepFrames(1);
  MaxPopup* second = popups->LinkedPopup();
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->gameObject().activeSelf());
  // The popup taken after reactivation starts hidden, because the stack is not full. It is not
  // compared with the first, as the pool may hand out either.
  EXPECT_FALSE(Shown(second));
  EXPECT_EQ(ActiveInPool(pools, PooledObjectType::MaxPopup), 1);
}

TEST_F(CarMaxPopupController, WithoutAFreePopupTheCarRunsWithoutOne) {
  PoolController& pools = MakePools(engine(), {.maxPopups = 1});  // a pool of one never hands out
  ::StackController& stack = MakeCar(pools, {.gemBases = 1, .height = 3});  // capacity 1
  StackItem& gem = MakeItem(engine(), false);
  EXPECT_TRUE(stack.TryRegisterStackedItem(&gem, false, false));
  StepFrames(2);
  // The controller has to cope with a null popup while the count changes, and the stack fills as
  // usual.
  EXPECT_EQ(popups->LinkedPopup(), nullptr);
  EXPECT_TRUE(stack.IsFull());
}

}  // namespace suite
