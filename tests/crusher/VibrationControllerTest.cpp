/*
 * Checks that three medium requests within one frame give three light impacts, while light and
 * heavy requests add none and nothing reaches the device's plain vibration.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/services/Haptics.h"
#include "game/crusher/VibrationController.h"
#include "tests/support/EngineTest.h"

namespace {

class VibrationController : public EngineTest {};

TEST_F(VibrationController, EachMediumRequestIsOneLightPulseWithoutFallback) {
  ::VibrationController& vibration = ::VibrationController::Instance();
  for (int i = 0; i < 3; ++i) vibration.VibrateMedium();
  vibration.VibrateLight();
  vibration.VibrateHeavy();
  EXPECT_EQ(engine().haptics().lightImpactCount(), 3) << "nothing merges requests of one frame";
  EXPECT_EQ(engine().device().vibrateCount(), 0);
}

}  // namespace
