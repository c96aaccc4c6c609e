/*
 * Checks the canvas above a car's stack: it shows while the stack is full, and its height follows
 * the stack height. The car comes from the shared scene helpers and the canvas is added as its
 * child, so stack changes reach it through the controller under test.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/crusher/cars/CarCanvasController.h"
#include "game/stack/StackItem.h"
#include "tests/cars/CarScene.h"
#include "tests/support/EngineTest.h"

namespace {

class CarCanvasController : public EngineTest {
 protected:
  void SetUp() override {
    car_ = cars_test::MakeCar(engine(), "Car", true);  // two gem bases, height 3: capacity 4
    engine().BeginBuild();
    GameObject& canvas = engine().CreateObject("StackCanvas", &car_.go->transform());
    canvas.transform().SetLocalPosition({0.0f, 3.0f, 0.0f});
    canvas_ = &canvas.AddComponent<::CarCanvasController>();
    canvas_->offsetPerExtraLevel = {0.0f, 0.5f, 0.0f};
    canvas_->defaultCapacity = 5;
    engine().EndBuild();
    StepFrames(1);  // the stack announces its count on its first frame
  }
  StackItem& MakeGem() {
    engine().BeginBuild();
    StackItem& item = engine().CreateObject("Gem").AddComponent<StackItem>();
    engine().EndBuild();
    return item;
  }
  // Visibility is read from the scale: only exactly one counts as shown, so a canvas caught in
  // mid-scaling would count as hidden.
  bool Shown() const { return canvas_->transform().localScale() == Vector3::one; }

  cars_test::TestCar car_;
  ::CarCanvasController* canvas_ = nullptr;
};

TEST_F(CarCanvasController, ShowsExactlyWhenTheStackIsFull) {
  EXPECT_FALSE(Shown());
  for (int i = 1; i <= 4; ++i) {
    ASSERT_TRUE(car_.stack->TryRegisterStackedItem(&MakeGem(), false, true));
    EXPECT_EQ(Shown(), i == 4) << i << " items";
  }
  ASSERT_NE(car_.stack->RetrieveStackItem(), nullptr);
  EXPECT_FALSE(Shown()) << "one below the maximum";
}

TEST_F(CarCanvasController, RisesWithTheStackHeightAboveTheDefaultCapacity) {
  EXPECT_EQ(canvas_->InitialPosition(), Vector3(0.0f, 3.0f, 0.0f));
  // The offset is (3 - 5) x 0.5 = -1, which takes y from 3 to 2, so it also works downwards.
  // Height 7 gives +1 and y = 4, counted from the initial position and not from the last one.
  EXPECT_EQ(canvas_->transform().localPosition(), Vector3(0.0f, 2.0f, 0.0f)) << "height 3 is two below 5";
  car_.stack->SetStackHeight(7);
  EXPECT_EQ(canvas_->transform().localPosition(), Vector3(0.0f, 4.0f, 0.0f));
  EXPECT_FALSE(Shown());
}

}  // namespace
