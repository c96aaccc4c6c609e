/*
 * Checks a physics-driven mover steered by the on-screen stick: acceleration, braking, heading and
 * the reporting of its speed and top speed. MakeMover builds the stick first, then the mover, and
 * subscribes to both speed events before the first frame. HoldStick and ReleaseStick queue pointer
 * input and step it through, after which the tests count physics steps and compare the mover's
 * speed with the body's velocity.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/PointerInput.h"
#include "game/crusher/PlayerMovementController.h"
#include "tests/crusher/CrusherTestSupport.h"
#include "tests/support/EngineTest.h"

namespace {

using crusher_test::StickUi;

// Speeds below are in physics steps of 0.02 s: movementSpeed 1 adds 0.02 per step.
class PlayerMovementController : public EngineTest {
 protected:
  ::PlayerMovementController& MakeMover() {
    crusher_test::MakeStickUi(engine());  // found by the mover on its creation
    GameObject& go = engine().CreateObject("Mover");
    go.AddComponent<SphereCollider>();
    body_ = &go.AddComponent<Rigidbody>();
    body_->SetUseGravity(false);
    auto& mover = go.AddComponent<::PlayerMovementController>();
    // Both subscriptions come before the first step because the top speed is announced on the
    // first frame and would otherwise be missed.
    mover.OnSpeedChanged.Subscribe([this](float speed) { speeds_.push_back(speed); });
    mover.OnMaxSpeedChanged.Subscribe([this](float speed) { maxSpeeds_.push_back(speed); });
    StepFrames(1);
    return mover;
  }
  // The direction is in units of the stick's radius, so a length of 1 pushes it all the way out.
  void HoldStick(Vector2 direction) {
    ui::Press(engine(), StickUi::kCentre);
    ui::MoveTo(engine(), StickUi::kCentre + direction * StickUi::kRadiusPixels, 0, 1);
    StepFrames(2);
  }
  void ReleaseStick() {
    ui::Release(engine(), StickUi::kCentre);
    StepFrames(1);
  }

  Rigidbody* body_ = nullptr;
  std::vector<float> speeds_;
  std::vector<float> maxSpeeds_;
};

TEST_F(PlayerMovementController, AcceleratesToTheTopSpeedAndBrakesToRest) {
  ::PlayerMovementController& mover = MakeMover();
  HoldStick({1, 0});
  // Measured from here, so the result does not depend on how many steps of acceleration HoldStick
  // already gave: 25 steps x 0.02 = 0.5.
  const float afterPress = mover.CurrentSpeed();
  StepFrames(25);
  EXPECT_NEAR(mover.CurrentSpeed() - afterPress, 0.5f, 1e-4f);
  // A hundred steps would add another 2.0, well past the limit, so the speed has to settle at
  // exactly 2.
  StepFrames(100);
  EXPECT_FLOAT_EQ(mover.CurrentSpeed(), 2.0f);
  EXPECT_NEAR(speeds_.back(), 2.0f, 0.01f) << "reports the body's speed";

  ReleaseStick();
  const float afterRelease = mover.CurrentSpeed();
  StepFrames(10);  // braking at movementSpeed x brakeFactor = 2 per second
  EXPECT_NEAR(afterRelease - mover.CurrentSpeed(), 0.4f, 1e-4f);
  // Braking takes 0.04 off per step, so 60 steps could remove 2.4, more than is left; the speed
  // must stop at zero and not go negative.
  StepFrames(60);
  EXPECT_FLOAT_EQ(mover.CurrentSpeed(), 0.0f);
  EXPECT_EQ(body_->velocity(), Vector3::zero);
}

TEST_F(PlayerMovementController, HeadingFollowsTheCorrectedStickAndKeepsItAfterRelease) {
  ::PlayerMovementController& mover = MakeMover();
  mover.SetRotationCorrection({0, 90, 0});  // the stick's right is the world's back
  HoldStick({1, 0});
  // The heading turns gradually, so it gets time to settle before it is compared.
  StepSeconds(4.0f);
  Vector3 direction = body_->velocity().normalized();
  EXPECT_NEAR(direction.x, 0.0f, 0.02f);
  EXPECT_NEAR(direction.y, 0.0f, 0.01f) << "the heading stays level";
  EXPECT_NEAR(direction.z, -1.0f, 0.02f);

  ReleaseStick();
  // Ten braking steps take about 0.4 off the top speed of 2, so the body is still moving and its
  // velocity has a direction to check.
  StepFrames(10);
  direction = body_->velocity().normalized();
  EXPECT_NEAR(direction.z, -1.0f, 0.02f) << "braking along the last heading";
}

TEST_F(PlayerMovementController, StoppedMoverRestsAndReportsZero) {
  ::PlayerMovementController& mover = MakeMover();
  HoldStick({0, 1});
  StepFrames(20);
  ASSERT_GT(mover.CurrentSpeed(), 0.2f);
  // The stick is still held, so the mover has to stop against live input. It goes on reporting
  // once a frame, which gives the five zeros below.
  mover.ToggleMovement(false);
  speeds_.clear();
  StepFrames(5);
  EXPECT_EQ(speeds_, std::vector<float>(5, 0.0f));
  EXPECT_FLOAT_EQ(mover.CurrentSpeed(), 0.0f);
  EXPECT_EQ(body_->velocity(), Vector3::zero);
  EXPECT_EQ(mover.CurrentDirection(), mover.transform().forward());
}

TEST_F(PlayerMovementController, TopSpeedChangesAreAnnouncedOnlyWhenSet) {
  ::PlayerMovementController& mover = MakeMover();
  EXPECT_EQ(maxSpeeds_, std::vector<float>{2.0f}) << "announced on the first frame";
  mover.SetMaxSpeed(3.0f);
  // The value is a speed, not a factor: the mover ends up holding 0.5, not half of 3. It limits
  // the motion without an announcement and leaves MaxSpeed() at 3.
  mover.ModifyMaxSpeed(0.5f);
  EXPECT_EQ(maxSpeeds_, (std::vector<float>{2.0f, 3.0f}));
  EXPECT_FLOAT_EQ(mover.MaxSpeed(), 3.0f);
  HoldStick({0, 1});
  // Forty steps could add 0.8, enough to reach the 0.5 limit.
  StepFrames(40);
  std::vector<float> atTop;
  for (int i = 0; i < 5; ++i) {
    StepFrames(1);
    atTop.push_back(mover.CurrentSpeed());
  }
  // Compared exactly over five frames, so a speed that swung around the limit, overshooting and
  // then braking, would fail.
  EXPECT_EQ(atTop, std::vector<float>(5, 0.5f)) << "holds the lowered top speed steadily";
}

}  // namespace
