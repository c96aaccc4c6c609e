/*
 * Checks the scale pulse a car gives on a capacity or power upgrade: it is refused during the
 * first five seconds of real time, peaks at a factor of the scale the car was created with, and
 * returns to that scale.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/crusher/cars/CarUpgradeEffectsController.h"
#include "tests/support/EngineTest.h"

namespace {

class CarUpgradeEffectsController : public EngineTest {
 protected:
  ::CarUpgradeEffectsController& MakeCar() {
    engine().BeginBuild();
    GameObject& go = engine().CreateObject("Car");
    // A scale other than 1 shows that the pulse multiplies it: 2 * 1.25 peaks at 2.5.
    go.transform().SetLocalScale({2.0f, 2.0f, 2.0f});
    auto& effects = go.AddComponent<::CarUpgradeEffectsController>();
    effects.scaleTransitionData = {1.0f, 1.25f, 0.2f};
    engine().EndBuild();
    return effects;
  }
  // The largest x scale over `frames` frames, and the last one.
  std::pair<float, float> Watch(const Transform& t, int frames) {
    float largest = 0.0f;
    for (int i = 0; i < frames; ++i) {
      StepFrames(1);
      largest = std::max(largest, t.localScale().x);
    }
    return {largest, t.localScale().x};
  }
};

TEST_F(CarUpgradeEffectsController, NoPulseInTheFirstFiveSecondsOfRealTime) {
  ::CarUpgradeEffectsController& effects = MakeCar();
  EXPECT_EQ(effects.InitialScale(), Vector3(2.0f, 2.0f, 2.0f));
  StepSeconds(4.9f);
  effects.HandleCapacityUpgrade();
  EXPECT_FALSE(effects.IsPulsing());
  // These 20 frames carry the clock past 5 s, so a scale that stays at 2 proves the refused pulse
  // is dropped and not delayed.
  EXPECT_EQ(Watch(effects.transform(), 20).first, 2.0f);
  StepSeconds(0.2f);
  effects.HandleCapacityUpgrade();
  EXPECT_TRUE(effects.IsPulsing());
  const auto [largest, last] = Watch(effects.transform(), 25);
  EXPECT_NEAR(largest, 2.5f, 1e-3f);
  EXPECT_NEAR(last, 2.0f, 1e-3f);
}

TEST_F(CarUpgradeEffectsController, TheQuietTimeIsRealTimeNotGameTime) {
  ::CarUpgradeEffectsController& effects = MakeCar();
  Time::SetTimeScale(4.0f);
  StepSeconds(8.0f);  // game time 8 s after 2 s of real time
  effects.HandlePowerUpgrade();
  EXPECT_FALSE(effects.IsPulsing());
  // The time scale is set through a static call, so it is put back before the test ends.
  Time::SetTimeScale(1.0f);
}

TEST_F(CarUpgradeEffectsController, APulseRestartsFromTheCreationScale) {
  ::CarUpgradeEffectsController& effects = MakeCar();
  StepSeconds(5.0f);
  effects.HandleCapacityUpgrade();
  // Five frames are 0.1 s, part of the way into the pulse. A second pulse built on this enlarged
  // scale would peak above 2.5.
  StepFrames(5);
  EXPECT_GT(effects.transform().localScale().x, 2.0f);
  effects.HandlePowerUpgrade();
  EXPECT_EQ(effects.transform().localScale(), Vector3(2.0f, 2.0f, 2.0f)) << "reset before the new pulse";
  const auto [largest, last] = Watch(effects.transform(), 25);
  EXPECT_NEAR(largest, 2.5f, 1e-3f);
  EXPECT_NEAR(last, 2.0f, 1e-3f);
}

}  // namespace
