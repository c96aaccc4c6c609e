/*
 * Checks a camera shake driven by a trauma value between 0 and 1, which decays with time and sets
 * how far the camera turns from its rest rotation. MakeShaker builds a camera and a shaker that
 * points at it; the tests add trauma, step frames, and read trauma, isShaking and the camera's
 * rotation. Adding trauma starts a routine whose first step runs inside the call, so expected
 * values count that step as well as the frames that follow. The fixture keeps the camera and its
 * rest angles for Offset to compare.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "game/crusher/camera/Ovek_CameraShaker.h"
#include "game/framework/Ovek_Rng.h"
#include "tests/support/EngineTest.h"

namespace {

using Shaker = Ovek_Framework::Ovek_CameraShaker;
using Ovek_Framework::ShakeMethod;
using Ovek_Framework::ShakeReductionType;

class Ovek_CameraShaker : public EngineTest {
 protected:
  static constexpr float kStep = 0.02f;

  Shaker& MakeShaker(float magnitudeReduction = 0.5f, int seed = 0) {
    engine().BeginBuild();
    // The camera gets its rest angles before the shaker exists, so that is the rotation a finished
    // shake has to return to.
    GameObject& cameraObject = engine().CreateObject("Camera");
    camera_ = &cameraObject.transform();
    camera_->SetLocalEulerAngles(rest_);
    GameObject& go = engine().CreateObject("Shaker");
    Shaker& shaker = go.AddComponent<Shaker>();
    shaker.targetCamera = camera_;
    shaker.magnitudeReduction = magnitudeReduction;
    shaker.seed = seed;
    engine().EndBuild();
    return shaker;
  }
  // Signed offset of the camera from its rest rotation about one local axis, in degrees.
  float Offset(int axis) const { return Mathf::DeltaAngle(rest_[axis], camera_->localEulerAngles()[axis]); }

  Transform* camera_ = nullptr;
  // Copied to the camera by MakeShaker, so a test that wants another rest rotation must change it
  // before that call.
  Vector3 rest_{10.0f, 20.0f, 0.0f};
};

TEST_F(Ovek_CameraShaker, TraumaAdditionRules) {
  struct Case {
    const char* name;
    float before;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*add)(Shaker&);
    float after;
  };
  const Case cases[] = {
      {"AddShake clamps to 1", 0.0f, [](Shaker& s) { s.AddShake(2.0f); }, 1.0f},
      {"AddShake adds", 0.25f, [](Shaker& s) { s.AddShake(0.5f); }, 0.75f},
      {"AddShake never below 0", 0.25f, [](Shaker& s) { s.AddShake(-1.0f); }, 0.0f},
      {"AddClampShake stops at max", 0.5f, [](Shaker& s) { s.AddClampShake(0.3f, 0.6f); }, 0.6f},
      {"AddClampShake adds below max", 0.1f, [](Shaker& s) { s.AddClampShake(0.3f, 0.6f); }, 0.4f},
      {"AddClampShake above max does nothing", 0.7f, [](Shaker& s) { s.AddClampShake(0.3f, 0.6f); }, 0.7f},
      {"AddLimitedShake raises to m", 0.3f, [](Shaker& s) { s.AddLimitedShake(0.8f); }, 0.8f},
      {"AddLimitedShake below trauma does nothing", 0.9f, [](Shaker& s) { s.AddLimitedShake(0.8f); }, 0.9f},
      {"SetShake replaces", 0.9f, [](Shaker& s) { s.SetShake(0.2f); }, 0.2f},
      {"SetShake clamps", 0.1f, [](Shaker& s) { s.SetShake(5.0f); }, 1.0f},
  };
  for (const Case& c : cases) {
    Restart();
    // With no reduction, the routine step that runs inside the add call takes nothing off, so
    // trauma shows the result of the addition rule alone.
    Shaker& shaker = MakeShaker(/*magnitudeReduction*/ 0.0f);
    shaker.trauma = c.before;
    c.add(shaker);
    EXPECT_NEAR(shaker.trauma, c.after, 1e-6f) << c.name;
  }
}

TEST_F(Ovek_CameraShaker, OneRoutineDecaysTraumaOncePerPhysicsStep) {
  Shaker& shaker = MakeShaker();
  shaker.AddShake(2.0f);
  EXPECT_TRUE(shaker.isShaking);
  // The routine's first step runs inside the call.
  EXPECT_NEAR(shaker.trauma, 1.0f - 0.5f * kStep, 1e-6f);
  StepFrames(10);
  shaker.AddShake(0.1f);  // joins the running routine
  // Trauma is 0.99 after the first call, 0.89 after ten frames and 0.99 again here. One routine
  // brings it back to 0.89 in ten more frames; two would bring it to 0.79.
  const float joined = shaker.trauma;
  StepFrames(10);
  EXPECT_NEAR(shaker.trauma, joined - 10 * 0.5f * kStep, 1e-5f) << "a second routine would decay twice as fast";
}

TEST_F(Ovek_CameraShaker, EndsAtZeroTraumaAndRestoresTheRestRotation) {
  Shaker& shaker = MakeShaker(/*magnitudeReduction*/ 5.0f);
  shaker.AddShake(0.5f);
  // Each step takes 5 * 0.02 = 0.1. The call leaves 0.4 and these two frames leave 0.2, so the
  // shake is still running.
  StepFrames(2);
  EXPECT_TRUE(shaker.isShaking);
  // The three axes are summed because a single one may happen to be near zero.
  EXPECT_GT(std::fabs(Offset(0)) + std::fabs(Offset(1)) + std::fabs(Offset(2)), 0.0f);
  StepFrames(10);  // 0.5 at 5 per second is gone after five steps
  EXPECT_FALSE(shaker.isShaking);
  EXPECT_LT(Quaternion::Angle(camera_->localRotation(), Quaternion::Euler(rest_)), 1e-3f);
  shaker.AddShake(0.5f);
  EXPECT_TRUE(shaker.isShaking) << "a new addition starts a new routine";
}

// Trauma 0.5 squared gives a strength of 0.25, so the 3.75 degree bound is a quarter of a 15
// degree maximum. The test sets neither maxShake nor the reduction type and so depends on the
// shaker's defaults for both.
TEST_F(Ovek_CameraShaker, QuadraticStrengthKeepsTheOffsetWithinItsShare) {
  for (ShakeMethod method : {ShakeMethod::Noise, ShakeMethod::Random}) {
    Restart();
    // Without decay trauma stays at 0.5, so the same bound holds for all 200 frames.
    Shaker& shaker = MakeShaker(/*magnitudeReduction*/ 0.0f);
    shaker.shakeMethod = method;
    shaker.AddShake(0.5f);
    float largest = 0.0f;
    for (int i = 0; i < 200; ++i) {
      for (int axis = 0; axis < 3; ++axis) {
        EXPECT_LE(std::fabs(Offset(axis)), 3.75f + 1e-3f);
        largest = std::max(largest, std::fabs(Offset(axis)));
      }
      StepFrames(1);
    }
    EXPECT_GT(largest, 1.0f) << "the camera does shake";
  }
}

TEST_F(Ovek_CameraShaker, RandomMethodDrawsXYZFromItsSeededGeneratorScaledByTheReduction) {
  struct Case {
    ShakeReductionType type;
    float strength;  // at trauma 0.5
  };
  for (const Case& c : {Case{ShakeReductionType::Linear, 0.5f}, Case{ShakeReductionType::Quadratic, 0.25f},
                        Case{ShakeReductionType::Cubic, 0.125f}}) {
    Restart();
    // With a zero rest rotation the camera's local rotation is the shake offset itself and can be
    // compared directly.
    rest_ = Vector3::zero;
    Shaker& shaker = MakeShaker(0.5f, /*seed*/ 77);
    shaker.shakeMethod = ShakeMethod::Random;
    shaker.shakeReductionType = c.type;
    shaker.maxShake = {10.0f, 20.0f, 30.0f};
    shaker.AddShake(0.5f);
    // A second generator with the same seed repeats the shaker's draws, provided it is asked in
    // the same x, y, z order. No frame is stepped, so only the draws made inside AddShake are
    // compared.
    Ovek_Framework::Ovek_Rng expected(77);
    // The strength comes from trauma 0.5 as it was added, before that step's own decay of 0.5 *
    // 0.02 = 0.01.
    const float x = expected.RollRandomFloatMinusOneToOne() * 10.0f * c.strength;
    const float y = expected.RollRandomFloatMinusOneToOne() * 20.0f * c.strength;
    const float z = expected.RollRandomFloatMinusOneToOne() * 30.0f * c.strength;
    EXPECT_LT(Quaternion::Angle(camera_->localRotation(), Quaternion::Euler(x, y, z)), 1e-2f)
        << "reduction " << static_cast<int>(c.type);
  }
}

TEST_F(Ovek_CameraShaker, ShakeForHoldsTraumaThenDecaysAtTheSceneRate) {
  Shaker& shaker = MakeShaker(/*magnitudeReduction*/ 0.5f);
  shaker.ShakeFor(1.0f, 2.0f);
  // The hold works by setting the reduction to 0 for its duration; the configured 0.5 has to come
  // back afterwards.
  EXPECT_FLOAT_EQ(shaker.magnitudeReduction, 0.0f);
  StepSeconds(1.9f);
  EXPECT_FLOAT_EQ(shaker.trauma, 1.0f);
  StepSeconds(0.2f);
  EXPECT_FLOAT_EQ(shaker.magnitudeReduction, 0.5f);
  EXPECT_LT(shaker.trauma, 1.0f);
  // The clock is now at 3.9 s. The 2 s hold and 2 s of decay end at about 4 s, so the checks stand
  // on either side of that moment.
  StepSeconds(1.8f);
  EXPECT_TRUE(shaker.isShaking);
  StepSeconds(0.4f);
  EXPECT_FALSE(shaker.isShaking) << "1 trauma at 0.5 per second lasts 2 s";
}

TEST_F(Ovek_CameraShaker, DeactivationEndsTheShakeSoALaterOneCanStart) {
  // With no reduction the shake would never run out by itself, so only the deactivation can end
  // it.
  Shaker& shaker = MakeShaker(/*magnitudeReduction*/ 0.0f);
  shaker.AddShake(1.0f);
  StepFrames(3);
  shaker.gameObject().SetActive(false);
  EXPECT_FALSE(shaker.isShaking);
  // No frame is stepped in between: the rest rotation must be back as soon as SetActive returns.
  EXPECT_LT(Quaternion::Angle(camera_->localRotation(), Quaternion::Euler(rest_)), 1e-3f);
  shaker.gameObject().SetActive(true);
  shaker.AddShake(0.5f);
  EXPECT_TRUE(shaker.isShaking);
  StepFrames(3);
  EXPECT_GT(Quaternion::Angle(camera_->localRotation(), Quaternion::Euler(rest_)), 0.0f);
}

TEST_F(Ovek_CameraShaker, TraumaDecaysWithoutACamera) {
  Shaker& shaker = MakeShaker(/*magnitudeReduction*/ 5.0f);
  shaker.targetCamera = nullptr;
  shaker.AddShake(0.5f);
  StepFrames(10);
  // 0.5 trauma at 0.1 per step is used up well within the ten frames, so the routine must end even
  // with nothing to turn.
  EXPECT_FALSE(shaker.isShaking);
}

}  // namespace
