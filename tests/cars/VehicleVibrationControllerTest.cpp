/*
 * Checks that a vehicle part trembles between its rest position and rest plus vibrationDelta,
 * taking 0.1 s each way. The test builds a car with an engine block as target, steps 40 frames of
 * 0.02 s, and watches both the limits and the timing of the movement.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/crusher/effects/VehicleVibrationController.h"
#include "tests/support/EngineTest.h"

namespace {

class VehicleVibrationController : public EngineTest {};

TEST_F(VehicleVibrationController, TremblesBetweenRestAndDeltaEveryTenthOfASecond) {
  engine().BeginBuild();
  GameObject& car = engine().CreateObject("Car");
  GameObject& engineBlock = engine().CreateObject("Engine", &car.transform());
  engineBlock.transform().SetLocalPosition({0.0f, 1.0f, -0.5f});
  auto& vibration = car.AddComponent<::VehicleVibrationController>();
  vibration.target = &engineBlock.transform();
  vibration.vibrationDelta = {0.0f, 0.05f, 0.0f};
  engine().EndBuild();
  const Vector3 rest(0.0f, 1.0f, -0.5f);
  EXPECT_EQ(vibration.InitialLocalPosition(), rest);

  float highest = 0.0f;
  float lowest = 1.0f;
  for (int frame = 0; frame < 40; ++frame) {
    StepFrames(1);
    const Vector3 at = engineBlock.transform().localPosition();
    EXPECT_FLOAT_EQ(at.x, 0.0f);
    EXPECT_FLOAT_EQ(at.z, -0.5f);
    // The tremble goes to one side only: y stays between 1.0 and 1.05 and does not swing down to
    // 0.95.
    EXPECT_GE(at.y, 1.0f - 1e-5f);
    EXPECT_LE(at.y, 1.05f + 1e-5f);
    highest = std::max(highest, at.y);
    lowest = std::min(lowest, at.y);
    // Frames count from 0, so index 4 is the fifth step: 5 * 0.02 = 0.1 s.
    if (frame == 4) EXPECT_NEAR(at.y, 1.05f, 1e-3f) << "out after 0.1 s";
    if (frame == 9) EXPECT_NEAR(at.y, 1.0f, 1e-3f) << "back after 0.2 s";
  }
  EXPECT_NEAR(highest, 1.05f, 1e-3f);
  EXPECT_NEAR(lowest, 1.0f, 1e-3f);
}

}  // namespace
