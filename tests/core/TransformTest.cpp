/*
 * Checks how transforms behave in a hierarchy: world poses derived from parents, headings,
 * activity passed down, and refusal of cycles. Objects are created directly in the engine and
 * queried at once, without stepping a frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/support/EngineTest.h"

class CoreTransform : public EngineTest {};

TEST_F(CoreTransform, WorldPoseFollowsTheParentAndSetParentKeepsWorldPose) {
  GameObject& parent = engine().CreateObject("Parent");
  parent.transform().SetPosition(Vector3(10, 0, 0));
  parent.transform().SetRotation(Quaternion::Euler(0, 90, 0));
  GameObject& child = engine().CreateObject("Child", &parent.transform());
  child.transform().SetLocalPosition(Vector3(0, 0, 1));  // one unit ahead of the parent, who faces +X
  // A yaw of 90 degrees turns local +Z into world +X, so the child lies at (10, 0, 0) + (1, 0, 0).
  EXPECT_EQ(child.transform().position(), Vector3(11, 0, 0));
  EXPECT_EQ(child.transform().forward(), Vector3::right);

  uint32_t before = child.transform().version();
  parent.transform().SetPosition(Vector3(0, 5, 0));
  // Moving the parent must change the child's version too, though its local pose is untouched;
  // code that compares versions would otherwise miss the move.
  EXPECT_NE(child.transform().version(), before);
  EXPECT_EQ(child.transform().position(), Vector3(1, 5, 0));

  child.transform().SetParent(nullptr);
  EXPECT_EQ(child.transform().position(), Vector3(1, 5, 0));
  // Without a parent, local and world position are the same, so the local value is rewritten from
  // (0, 0, 1) to keep the world pose.
  EXPECT_EQ(child.transform().localPosition(), Vector3(1, 5, 0));
  EXPECT_EQ(parent.transform().childCount(), 0);
}

TEST_F(CoreTransform, StickHeadingsFaceTheirWorldDirections) {
  struct Case {
    Vector2 stick;
    Vector3 forward;
    float yaw;
  };
  const Case cases[] = {{{0, 1}, Vector3::forward, 0},
                        {{1, 0}, Vector3::right, 90},
                        {{0, -1}, Vector3::back, 180},
                        {{-1, 0}, Vector3::left, 270}};
  GameObject& car = engine().CreateObject("Car");
  for (const Case& c : cases) {
    // Stick x becomes world x and stick y becomes world z. Left reads as a yaw of 270, not -90.
    car.transform().SetRotation(Quaternion::LookRotation(Vector3(c.stick.x, 0, c.stick.y)));
    EXPECT_EQ(car.transform().forward(), c.forward);
    EXPECT_NEAR(car.transform().eulerAngles().y, c.yaw, 1e-3);
  }
}

TEST_F(CoreTransform, ReparentingUnderAnInactiveParentDeactivatesInHierarchy) {
  GameObject& off = engine().CreateObject("Off");
  off.SetActive(false);
  GameObject& go = engine().CreateObject("Go");
  go.transform().SetParent(&off.transform());
  // The object's own flag is left alone, which is why detaching it below makes it active again.
  EXPECT_TRUE(go.activeSelf());
  EXPECT_FALSE(go.activeInHierarchy());
  go.transform().SetParent(nullptr);
  EXPECT_TRUE(go.activeInHierarchy());
}

TEST_F(CoreTransform, CannotBecomeItsOwnDescendant) {
  GameObject& a = engine().CreateObject("A");
  GameObject& b = engine().CreateObject("B", &a.transform());
  // The request would close a loop between A and B. It is ignored, and both parent links stay as
  // they were.
  a.transform().SetParent(&b.transform());
  EXPECT_EQ(a.transform().parent(), nullptr);
  EXPECT_EQ(b.transform().parent(), &a.transform());
}
