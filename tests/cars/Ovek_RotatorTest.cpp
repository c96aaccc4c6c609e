/*
 * Checks an object that turns about its own axes by rotationVector times rotationSpeed degrees per
 * second. MakeSaw creates it at a given tilt and runs the test's configure function before the
 * build ends, so values needed at creation are already in place. The tests then step 0.02 s frames
 * and compare local rotations with computed ones, or repeat the creation draw with a generator of
 * the same seed.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/math/Quaternion.h"
#include "game/crusher/cars/Ovek_Rotator.h"
#include "game/framework/Ovek_Rng.h"
#include "tests/support/EngineTest.h"

namespace {

using Rotator = Ovek_Framework::Ovek_Rotator;

class Ovek_Rotator : public EngineTest {
 protected:
  Rotator& MakeSaw(const Vector3& tilt, const std::function<void(Rotator&)>& configure) {
    engine().BeginBuild();
    GameObject& go = engine().CreateObject("Saw");
    go.transform().SetLocalEulerAngles(tilt);
    Rotator& rotator = go.AddComponent<Rotator>();
    configure(rotator);
    engine().EndBuild();
    return rotator;
  }
};

TEST_F(Ovek_Rotator, SawAt360TurnsOnceASecondAboutItsLocalZ) {
  const Vector3 tilt(0.0f, 90.0f, 0.0f);
  Rotator& saw = MakeSaw(tilt, [](Rotator& r) {
    r.rotationVector = {0.0f, 0.0f, 1.0f};
    r.rotationSpeed = 360.0f;
  });
  const Quaternion start = Quaternion::Euler(tilt);
  StepFrames(1);  // the first frame starts the clock
  const Quaternion first = saw.transform().localRotation();
  // 360 degrees per second for 0.02 s is 7.2 degrees. Multiplying on the right applies the turn in
  // the saw's own axes; on the left it would turn about the parent's z.
  EXPECT_LT(Quaternion::Angle(first, start * Quaternion::Euler(0.0f, 0.0f, 7.2f)), 1e-2f);
  StepFrames(12);
  // Thirteen frames in all: 13 * 7.2 = 93.6.
  EXPECT_LT(Quaternion::Angle(saw.transform().localRotation(), start * Quaternion::Euler(0.0f, 0.0f, 93.6f)), 1e-2f);
  StepFrames(37);  // 50 frames: one second
  EXPECT_LT(Quaternion::Angle(saw.transform().localRotation(), start), 1e-2f);
  // A 90 degree tilt about y points forward along +x, and a spin about that same axis must leave
  // it there.
  EXPECT_LT(Vector3::Distance(saw.transform().forward(), Vector3::right), 1e-4f) << "the axis is its own z";
}

TEST_F(Ovek_Rotator, SpeedScalesTheTurnAndZeroStopsIt) {
  Rotator& saw = MakeSaw(Vector3::zero, [](Rotator& r) { r.rotationVector = {0.0f, 10.0f, 0.0f}; });
  saw.SetRotationSpeed(5.0f);
  StepFrames(10);
  // 10 * 5 degrees per second over 0.2 s is 10 degrees.
  EXPECT_NEAR(saw.transform().localEulerAngles().y, 10.0f, 1e-3f);
  saw.rotationSpeed = 0.0f;
  StepFrames(10);
  EXPECT_NEAR(saw.transform().localEulerAngles().y, 10.0f, 1e-3f);
}

TEST_F(Ovek_Rotator, RotationBetweenValuesIsDrawnOnceOnCreation) {
  Rotator& saw = MakeSaw(Vector3::zero, [](Rotator& r) {
    r.rotateBetweenValues = true;
    // This fixed vector must be replaced by the drawn one, so 99 may not show up in the result.
    r.rotationVector = {0.0f, 0.0f, 99.0f};
    r.rotationVectorData.useSeed = true;
    r.rotationVectorData.seed = 5;
    r.rotationVectorData.minValue = {0.0f, -30.0f, 10.0f};
    r.rotationVectorData.maxValue = {0.0f, 30.0f, 20.0f};
  });
  Ovek_Framework::Ovek_Rng rng(5);
  // The rolls follow the order x, y, z, the zero-width x range included, because the order decides
  // which draw lands on which axis.
  const float x = rng.RollRandomFloatInRange(0.0f, 0.0f);
  const float y = rng.RollRandomFloatInRange(-30.0f, 30.0f);
  const float z = rng.RollRandomFloatInRange(10.0f, 20.0f);
  EXPECT_EQ(saw.RotationValue(), Vector3(x, y, z));
  StepFrames(5);
  EXPECT_EQ(saw.RotationValue(), Vector3(x, y, z));
}

}  // namespace
