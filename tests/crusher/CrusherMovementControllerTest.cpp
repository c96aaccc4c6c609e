/*
 * Drives the crusher car through the static event bus and checks its speed, turning and travel.
 * Press and Release switch acceleration on and off, and the speed then changes as frames are
 * stepped, while Stick turns the car inside the event itself, with no frame needed. The speed
 * moves by 0.01 per frame up to a top speed of 3, so frame counts in the tests translate directly
 * into speeds. Tests that loop over cases restart the engine first, so each case begins with a new
 * car at rest.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Rigidbody.h"
#include "game/crusher/CrusherMovementController.h"
#include "tests/crusher/CrusherTestSupport.h"
#include "tests/support/EngineTest.h"

namespace {

using crusher_test::EventController;
using crusher_test::ObservedEventType;

class CrusherMovementController : public EngineTest {
 protected:
  ::CrusherMovementController& MakeCar() {
    GameObject& go = engine().CreateObject("Car");
    auto& body = go.AddComponent<Rigidbody>();
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    auto& car = go.AddComponent<::CrusherMovementController>();
    // The car goes through its first frame here, before a test subscribes to it or sends input.
    StepFrames(1);
    return car;
  }
  static void Press() { EventController::TriggerEvent(ObservedEventType::InputStarted); }
  static void Release() { EventController::TriggerEvent(ObservedEventType::InputStopped); }
  static void Stick(Vector2 v) { EventController::TriggerEvent(ObservedEventType::InputCommencing, std::any(v)); }
  static float Yaw(const Transform& t) { return t.eulerAngles().y; }
};

TEST_F(CrusherMovementController, SpeedChangesByOneStepPerFrameWhateverTheFrameTime) {
  for (float dt : {0.02f, 0.05f, 0.1f}) {
    test().Restart();
    ::CrusherMovementController& car = MakeCar();
    std::vector<float> reported;
    car.OnMovementSpeedChanged.Subscribe([&](float speed) { reported.push_back(speed); });
    Press();
    // Fifty steps of 0.01 give 0.5 with frames of 0.02 s and 0.1 s alike, so the step must not be
    // scaled by frame time.
    StepFrames(50, dt);
    EXPECT_NEAR(car.CurrentMovementSpeed(), 0.5f, 1e-4f) << "dt " << dt;
    ASSERT_EQ(reported.size(), 50u) << "one report per frame";
    EXPECT_NEAR(reported.front(), 0.01f, 1e-6f);
  }
}

TEST_F(CrusherMovementController, SpeedStaysBetweenRestAndTheTopSpeed) {
  struct Case {
    float brakeFactor;
    int framesToStop;
  };
  for (const Case& c : {Case{1.0f, 300}, Case{2.0f, 150}}) {
    test().Restart();
    ::CrusherMovementController& car = MakeCar();
    car.brakeFactor = c.brakeFactor;
    Press();
    StepFrames(299);
    EXPECT_LT(car.CurrentMovementSpeed(), 3.0f);
    StepFrames(1);
    EXPECT_NEAR(car.CurrentMovementSpeed(), 3.0f, 1e-3f) << "300 frames from rest";
    StepFrames(100);
    EXPECT_FLOAT_EQ(car.CurrentMovementSpeed(), 3.0f);
    Release();
    // Two frames before the stop about 0.02 is left at factor 1 and 0.04 at factor 2. The next
    // three frames end one past the exact count, which leaves room for rounding and shows that the
    // speed does not drop below zero.
    StepFrames(c.framesToStop - 2);
    EXPECT_GT(car.CurrentMovementSpeed(), 0.0f);
    StepFrames(3);
    EXPECT_FLOAT_EQ(car.CurrentMovementSpeed(), 0.0f);
    StepFrames(10);
    EXPECT_FLOAT_EQ(car.CurrentMovementSpeed(), 0.0f);
  }
}

TEST_F(CrusherMovementController, LoweredTopSpeedCutsTheSpeedOnTheNextFrame) {
  ::CrusherMovementController& car = MakeCar();
  Press();
  StepFrames(300);
  car.ModifyMaxMovementSpeed(0.5f);
  EXPECT_FLOAT_EQ(car.CurrentMaxMovementSpeed(), 1.5f);
  StepFrames(1);
  EXPECT_FLOAT_EQ(car.CurrentMovementSpeed(), 1.5f);
  // The factor applies to the original top speed, not to the lowered one: 1.0 lifts the limit from
  // 1.5 back to 3, so ten frames can add 0.1.
  car.ModifyMaxMovementSpeed(1.0f);
  StepFrames(10);
  EXPECT_NEAR(car.CurrentMovementSpeed(), 1.6f, 1e-4f) << "accelerates again from the cut speed";
}

TEST_F(CrusherMovementController, StickDirectionTurnsTheCarTowardsTheMatchingWorldAxis) {
  struct Case {
    Vector2 stick;
    Vector3 facing;
  };
  const Case cases[] = {
      {{0, 1}, Vector3::forward},
      {{1, 0}, Vector3::right},
      {{-1, 0}, Vector3::left},
      {{0, -1}, Vector3::back},
      {{0.5f, 0.5f}, Vector3(1, 0, 1).normalized()},
  };
  for (const Case& c : cases) {
    test().Restart();
    ::CrusherMovementController& car = MakeCar();
    // Starting 10 degrees off makes the forward case turn as well, and leaves the backward case
    // 170 degrees to go instead of an exact half turn, where neither side is shorter.
    car.transform().SetRotation(Quaternion::Euler(0, 10, 0));
    // Each event closes 8 percent of the remaining angle, so after 300 events practically nothing
    // is left.
    for (int i = 0; i < 300; ++i) Stick(c.stick);
    const Vector3 forward = car.transform().forward();
    EXPECT_NEAR(forward.x, c.facing.x, 1e-3f) << c.stick.x << "," << c.stick.y;
    EXPECT_NEAR(forward.y, 0.0f, 1e-3f);
    EXPECT_NEAR(forward.z, c.facing.z, 1e-3f) << c.stick.x << "," << c.stick.y;
  }
}

TEST_F(CrusherMovementController, EachStickEventTurnsByTheTurnRateTimesTheStep) {
  ::CrusherMovementController& car = MakeCar();
  Stick({1, 0});  // a quarter turn away; 4.0 x 0.02 = 0.08 of it
  EXPECT_NEAR(Yaw(car.transform()), 90.0f * 0.08f, 1e-3f);
}

TEST_F(CrusherMovementController, CarMovesAlongItsForwardAxisEveryPhysicsStep) {
  ::CrusherMovementController& car = MakeCar();
  car.transform().SetRotation(Quaternion::Euler(0, 90, 0));
  Press();
  StepFrames(300);
  const Vector3 start = car.transform().position();
  StepFrames(50);  // 50 physics steps of 0.02 s at 3 units per second
  const Vector3 moved = car.transform().position() - start;
  EXPECT_NEAR(moved.x, 3.0f, 0.01f);
  EXPECT_NEAR(moved.z, 0.0f, 1e-3f);
}

TEST_F(CrusherMovementController, ReleasedCarCoastsStraightOnWhileBraking) {
  ::CrusherMovementController& car = MakeCar();
  Press();
  StepFrames(100);
  Release();
  const Quaternion heading = car.transform().rotation();
  const Vector3 start = car.transform().position();
  // Braking from 1.0 to 0.8 over 20 frames covers about 0.36 units along z, well over the 0.1
  // asked for.
  StepFrames(20);
  EXPECT_GT(car.transform().position().z, start.z + 0.1f) << "coasting forward";
  EXPECT_NEAR(car.CurrentMovementSpeed(), 0.8f, 1e-4f);
  EXPECT_EQ(car.transform().rotation(), heading);
  EXPECT_FALSE(car.IsAccelerating());
}

TEST_F(CrusherMovementController, InactiveCarStillListensButDoesNotMove) {
  ::CrusherMovementController& car = MakeCar();
  car.gameObject().SetActive(false);
  Press();
  Stick({1, 0});
  EXPECT_GT(Yaw(car.transform()), 1.0f) << "the bus handlers keep running";
  EXPECT_TRUE(car.IsAccelerating());
  StepFrames(20);
  EXPECT_FLOAT_EQ(car.CurrentMovementSpeed(), 0.0f);
  car.gameObject().SetActive(true);
  // No new press is sent: the one received while the car was inactive still counts.
  StepFrames(20);
  EXPECT_NEAR(car.CurrentMovementSpeed(), 0.2f, 1e-4f);
}

}  // namespace
