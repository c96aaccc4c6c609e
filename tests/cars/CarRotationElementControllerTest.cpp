/*
 * Checks the part of a car that picks one of several rotating elements, animates its scale, and
 * passes speed and scale on to the saws. Each test starts from a fresh car made by the shared
 * scene helper and reads the results from the car's objects.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/cars/CarScene.h"
#include "tests/support/EngineTest.h"

namespace {

using cars_test::TestCar;

class CarRotationElementController : public EngineTest {
 protected:
  void SetUp() override { car_ = cars_test::MakeCar(engine(), "Car", true); }
  TestCar car_;
};

TEST_F(CarRotationElementController, ShowsExactlyTheChosenElementOrNoneOutsideTheList) {
  struct Case {
    int index;
    int shown;
  };
  for (const Case& c : {Case{1, 1}, Case{0, 0}, Case{2, 2}, Case{3, -1}, Case{-1, -1}}) {
    car_.elements->UpdateRotationElement(c.index);
    EXPECT_EQ(car_.ShownElement(), c.shown) << "index " << c.index;
    if (c.shown == -1) {
      // ShownElement also gives -1 when several elements are active, so each one is checked to be
      // off.
      for (GameObject* element : car_.elementObjects) EXPECT_FALSE(element->activeSelf());
    }
  }
}

TEST_F(CarRotationElementController, TheShownElementPopsToTheEndScaleAndSettlesAtTheStartScale) {
  car_.elements->rotationElementScaleData = {0.8f, 1.5f, 0.25f};
  car_.elements->UpdateRotationElement(2);
  Transform& element = car_.elementObjects[2]->transform();
  float largest = 0.0f;
  for (int i = 0; i < 30; ++i) {
    StepFrames(1);
    // The peak lies somewhere inside the animation, so the largest scale seen over 30 frames is
    // kept. It may fall between two frames, hence the wide 0.05 tolerance.
    largest = std::max(largest, element.localScale().y);
  }
  EXPECT_NEAR(largest, 1.5f, 0.05f);
  EXPECT_NEAR(element.localScale().x, 0.8f, 1e-3f);
  EXPECT_NEAR(element.localScale().z, 0.8f, 1e-3f);
}

TEST_F(CarRotationElementController, SawSpeedReachesEverySaw) {
  car_.elements->SetElementRotationSpeed(360.0f);
  for (auto* saw : car_.saws) EXPECT_FLOAT_EQ(saw->rotationSpeed, 360.0f);
}

TEST_F(CarRotationElementController, SawScaleCountsFromTheScaleAtFirstUse) {
  // Set before the first SetElementScale, so 2 becomes this saw's base: 1.5 gives 3, and 1.0 gives
  // 2 again. Scaling from the current value would leave it at 3.
  car_.saws[0]->transform().SetLocalScale({2.0f, 2.0f, 2.0f});
  car_.elements->SetElementScale(1.5f, 0.1f);
  StepFrames(8);
  EXPECT_NEAR(car_.saws[0]->transform().localScale().x, 3.0f, 1e-3f);
  EXPECT_NEAR(car_.saws[1]->transform().localScale().x, 1.5f, 1e-3f);
  car_.elements->SetElementScale(1.0f, 0.1f);
  StepFrames(8);
  EXPECT_NEAR(car_.saws[0]->transform().localScale().x, 2.0f, 1e-3f) << "back to the captured scale";
}

TEST_F(CarRotationElementController, RotatorPositionIsTheFirstSawsWorldPosition) {
  car_.go->transform().SetPosition({10.0f, 0.0f, 0.0f});
  // Saw 0 sits at (-1, 0.5, 1) in the car, which stands at x = 10.
  EXPECT_EQ(car_.elements->RotatorPosition(), Vector3(9.0f, 0.5f, 1.0f));
  car_.elements->rotationData.clear();
  EXPECT_EQ(car_.elements->RotatorPosition(), Vector3::zero);
}

}  // namespace
