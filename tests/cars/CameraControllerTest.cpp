/*
 * Checks the camera's two modes, following a target and moving to a given point, and how one gives
 * way to the other. The fixture builds a camera whose follow component has a fixed offset and
 * doesn't copy the target's rotation. A one-way move leaves following off, while a preview returns
 * to the starting pose and leaves it on. Time is stepped by hand, so poses can be checked between
 * the phases of a move.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/math/Quaternion.h"
#include "game/crusher/camera/CameraController.h"
#include "game/framework/events/EventController.h"
#include "tests/support/EngineTest.h"

namespace {

using Ovek_Framework::ObjectFollow;
using Ovek_Framework::Events::EventController;
using Ovek_Framework::Events::ObservedEventType;

class CameraController : public EngineTest {
 protected:
  ::CameraController& MakeCamera(const Vector3& offset = {0.0f, 8.0f, -6.0f}) {
    engine().BeginBuild();
    GameObject& go = engine().CreateObject("Camera");
    ObjectFollow& follow = go.AddComponent<ObjectFollow>();
    follow.SetOffset(offset);
    follow.followRotation = false;
    ::CameraController& camera = go.AddComponent<::CameraController>();
    engine().EndBuild();
    return camera;
  }
  Transform& MakePoint(const Vector3& position, const Vector3& euler) {
    GameObject& go = engine().CreateObject("Point");
    go.transform().SetPosition(position);
    go.transform().SetEulerAngles(euler);
    return go.transform();
  }
  // Compares rotations by the angle between them, so equal turns written differently match: 300
  // degrees about y is the same as -60.
  static void ExpectPose(const Transform& t, const Vector3& position, const Vector3& euler) {
    EXPECT_NEAR(Vector3::Distance(t.position(), position), 0.0f, 1e-3f);
    EXPECT_LT(Quaternion::Angle(t.rotation(), Quaternion::Euler(euler)), 0.1f);
  }
};

TEST_F(CameraController, FindsItsFollowAndKeepsTheCreationOffset) {
  ::CameraController& camera = MakeCamera({1.0f, 2.0f, 3.0f});
  ASSERT_NE(camera.objectFollow.get(), nullptr);
  EXPECT_EQ(camera.currentDefaultFollowOffset, Vector3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(&::CameraController::Instance(), &camera);
}

TEST_F(CameraController, FollowTargetAndSwitch) {
  ::CameraController& camera = MakeCamera();
  Transform& car = MakePoint({5.0f, 0.0f, 0.0f}, Vector3::zero);
  camera.SetFollowTarget(&car);
  EXPECT_EQ(camera.objectFollow->Target(), &car);
  StepFrames(1);
  const Vector3 moved = camera.transform().position();
  // The camera starts at x = 0 and the target is at x = 5. Only the direction is checked, because
  // one frame doesn't complete the approach: the last line of this test needs x to grow further.
  EXPECT_GT(moved.x, 0.0f);

  camera.ToggleFollow(false);
  StepFrames(5);
  // Exact equality is intended: with following off, nothing may move the camera even slightly.
  EXPECT_EQ(camera.transform().position(), moved);
  camera.ToggleFollow(true);
  StepFrames(1);
  EXPECT_GT(camera.transform().position().x, moved.x);
}

TEST_F(CameraController, MoveToPositionStopsFollowingAndArrivesAtThePointsPose) {
  ::CameraController& camera = MakeCamera();
  Transform& car = MakePoint(Vector3::zero, Vector3::zero);
  camera.SetFollowTarget(&car);
  Transform& point = MakePoint({4.0f, 6.0f, -2.0f}, {40.0f, 300.0f, 0.0f});
  camera.MoveToPosition(&point, 0.5f);
  EXPECT_FALSE(camera.objectFollow->enabled());
  // Half of the move's 0.5 s. The camera must still be on its way, which rules out a jump straight
  // to the point.
  StepSeconds(0.25f);
  const float halfway = Vector3::Distance(camera.transform().position(), point.position());
  EXPECT_GT(halfway, 0.01f);
  StepSeconds(0.3f);
  ExpectPose(camera.transform(), point.position(), point.eulerAngles());
  // The follow target is still set, at the origin, so following that came back on would pull the
  // camera off the point during this second.
  StepSeconds(1.0f);
  ExpectPose(camera.transform(), point.position(), point.eulerAngles());  // following stays off
}

TEST_F(CameraController, PreviewGoesToThePointWaitsAndComesBack) {
  ::CameraController& camera = MakeCamera();
  camera.transform().SetPosition({0.0f, 10.0f, -10.0f});
  camera.transform().SetEulerAngles({45.0f, 0.0f, 0.0f});
  Transform& point = MakePoint({8.0f, 3.0f, 8.0f}, {20.0f, 90.0f, 0.0f});
  // Leaves at 0.5 s, arrives at 1.0 s, waits until 2.0 s and is home at 2.5 s. The checks at 0.4,
  // 1.1, 1.9 and 2.6 s each lie 0.1 s to the side of a change where the pose must be at rest.
  camera.PreviewPosition(&point, /*returnDelay*/ 1.0f, /*transitionDuration*/ 0.5f, /*startDelay*/ 0.5f);
  StepSeconds(0.4f);
  ExpectPose(camera.transform(), {0.0f, 10.0f, -10.0f}, {45.0f, 0.0f, 0.0f});  // start delay
  StepSeconds(0.7f);                                                          // 1.1 s: arrived
  ExpectPose(camera.transform(), point.position(), point.eulerAngles());
  StepSeconds(0.8f);  // 1.9 s: still waiting there
  ExpectPose(camera.transform(), point.position(), point.eulerAngles());
  StepSeconds(0.7f);  // 2.6 s: back home
  ExpectPose(camera.transform(), {0.0f, 10.0f, -10.0f}, {45.0f, 0.0f, 0.0f});
  // No target was set in this test, so following can be on while the camera stays at its home
  // pose.
  EXPECT_TRUE(camera.objectFollow->enabled());
}

TEST_F(CameraController, MovesWithAMissingPointAreIgnored) {
  ::CameraController& camera = MakeCamera();
  camera.MoveToPosition(nullptr, 0.5f);
  camera.PreviewPosition(nullptr, 1.0f, 0.5f, 0.0f);
  StepSeconds(1.0f);
  // MoveToPosition turns following off for a real point; with none it has to return before doing
  // so, or the camera would be left standing.
  EXPECT_TRUE(camera.objectFollow->enabled());
  EXPECT_EQ(camera.transform().position(), Vector3::zero);
}

TEST_F(CameraController, HierarchyChangesAreReportedAsErrorsAndKept) {
  ::CameraController& camera = MakeCamera();
  StepFrames(1);
  GameObject& rig = engine().CreateObject("Rig");
  // Counts from here because earlier steps may have logged too. Getting a parent and gaining a
  // child are expected to add one entry each.
  const size_t before = logCapture().entries().size();
  camera.transform().SetParent(&rig.transform());
  EXPECT_EQ(camera.transform().parent(), &rig.transform());
  GameObject& child = engine().CreateObject("Child");
  child.transform().SetParent(&camera.transform());
  EXPECT_EQ(logCapture().entries().size(), before + 2);
  for (size_t i = before; i < logCapture().entries().size(); ++i) {
    EXPECT_EQ(logCapture().entries()[i].level, LogLevel::Error);
    EXPECT_EQ(logCapture().entries()[i].text, "");
  }
}

TEST_F(CameraController, UpgradeAreaEventLeavesTheCameraAlone) {
  ::CameraController& camera = MakeCamera();
  Transform& car = MakePoint({5.0f, 0.0f, 0.0f}, Vector3::zero);
  camera.SetFollowTarget(&car);
  StepFrames(1);
  EventController::TriggerEvent(ObservedEventType::UpgradeAreaInteracted);
  EXPECT_TRUE(camera.objectFollow->enabled());
  const Vector3 before = camera.transform().position();
  StepFrames(1);
  // Following must still be working and not just enabled, so the camera has to come closer to the
  // car after the event.
  EXPECT_GT(camera.transform().position().x, before.x);
}

}  // namespace
