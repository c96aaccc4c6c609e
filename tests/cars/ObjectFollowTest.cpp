/*
 * Checks how a follower closes in on a target plus an offset, using engine scenes stepped by a
 * fixed time. MakeTarget and MakeFollower build the two objects, StepFrames moves time on, and the
 * follower's transform is then compared with a position worked out by hand. Cases that loop call
 * Restart first, so a follower starts from the origin again.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/math/Quaternion.h"
#include "game/crusher/camera/ObjectFollow.h"
#include "tests/support/EngineTest.h"

namespace {

using Follow = Ovek_Framework::ObjectFollow;

class ObjectFollow : public EngineTest {
 protected:
  Follow& MakeFollower(Transform* target, const Vector3& offset = Vector3::zero) {
    GameObject& go = engine().CreateObject("Follower");
    Follow& follow = go.AddComponent<Follow>();
    follow.SetTarget(target);
    follow.SetOffset(offset);
    return follow;
  }
  Transform& MakeTarget(const Vector3& position) {
    GameObject& go = engine().CreateObject("Target");
    go.transform().SetPosition(position);
    return go.transform();
  }
};

TEST_F(ObjectFollow, ClosesTheFollowSpeedTimesStepFractionOfTheGapPerPhysicsStep) {
  struct Case {
    float followSpeed;
    float fraction;  // of the remaining gap per 0.02 s step
  };
  // The fraction is followSpeed times 0.02 s, capped at 1: 5 gives 0.1 and 25 gives 0.5, while 500
  // would give 10 and must land on the goal, not shoot past it.
  for (const Case& c : {Case{5.0f, 0.1f}, Case{25.0f, 0.5f}, Case{50.0f, 1.0f}, Case{500.0f, 1.0f},
                        Case{0.0f, 0.0f}}) {
    Restart();
    Transform& target = MakeTarget({10.0f, 0.0f, 0.0f});
    Follow& follow = MakeFollower(&target, {0.0f, 2.0f, -4.0f});
    follow.followSpeed = c.followSpeed;
    const Vector3 goal(10.0f, 2.0f, -4.0f);
    Vector3 expected = Vector3::zero;
    for (int step = 0; step < 3; ++step) {
      StepFrames(1);
      // With fraction 0.5 the expected x runs 5, 7.5, 8.75: each step takes its share of what is
      // left, not of the first gap.
      expected = expected + (goal - expected) * c.fraction;
      const Vector3 at = follow.transform().position();
      EXPECT_NEAR(at.x, expected.x, 1e-4f) << "speed " << c.followSpeed << " step " << step;
      EXPECT_NEAR(at.y, expected.y, 1e-4f) << "speed " << c.followSpeed << " step " << step;
      EXPECT_NEAR(at.z, expected.z, 1e-4f) << "speed " << c.followSpeed << " step " << step;
    }
  }
}

TEST_F(ObjectFollow, FollowsOncePerPhysicsStepWhateverTheFrameLength) {
  Transform& target = MakeTarget({10.0f, 0.0f, 0.0f});
  Follow& follow = MakeFollower(&target);
  StepFrames(1, 0.06f);  // three physics steps in one frame
  // Each step leaves 0.9 of the gap, so three leave 0.729 and x is 2.71. A single step for the
  // whole frame would give another value.
  EXPECT_NEAR(follow.transform().position().x, 10.0f * (1.0f - 0.9f * 0.9f * 0.9f), 1e-4f);
}

TEST_F(ObjectFollow, CopiesTheTargetRotationOnlyWhenAsked) {
  for (bool followRotation : {true, false}) {
    Restart();
    Transform& target = MakeTarget(Vector3::zero);
    // A turned target differs from the follower's starting rotation, so equality shows that a copy
    // took place.
    target.SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    Follow& follow = MakeFollower(&target);
    follow.followRotation = followRotation;
    StepFrames(1);
    EXPECT_EQ(follow.transform().rotation() == target.rotation(), followRotation);
  }
}

TEST_F(ObjectFollow, StaysPutWithoutATargetOrOnceItIsDestroyed) {
  Transform& target = MakeTarget({10.0f, 0.0f, 0.0f});
  Follow& follow = MakeFollower(nullptr);
  StepFrames(3);
  EXPECT_EQ(follow.transform().position(), Vector3::zero);

  follow.SetTarget(&target);
  StepFrames(1);
  const Vector3 reached = follow.transform().position();
  Destroy(&target.gameObject());
  StepFrames(1);  // the target goes at the end of this frame
  const Vector3 afterDestroy = follow.transform().position();
  StepFrames(3);
  EXPECT_EQ(follow.Target(), nullptr);
  EXPECT_EQ(follow.transform().position(), afterDestroy);
  // The follower still takes a step in the frame that destroys the target, which is why the
  // resting position is read after that frame and not before it.
  EXPECT_GT(afterDestroy.x, reached.x);
}

}  // namespace
