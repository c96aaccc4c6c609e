/*
 * Checks a component that jitters a target around its starting position, and a second one that
 * switches it on and off from an interaction area's events. MakeShaker adds the shaking component
 * to a host with a displaced body as its target. The tests toggle the shake directly or through
 * the events, step frames, and compare the body's local position with its rest position.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/crusher/ItemInteractionArea.h"
#include "game/crusher/effects/CrusherShakeController.h"
#include "game/crusher/effects/ShakeController.h"
#include "tests/support/EngineTest.h"

namespace {

class ShakeController : public EngineTest {
 protected:
  ::ShakeController& MakeShaker(GameObject& host, float strength, float multiplier) {
    GameObject& body = engine().CreateObject("Body", &host.transform());
    // A rest position away from the origin shows that offsets are added to it and that the snap
    // back does not go to zero.
    body.transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    ::ShakeController& shake = host.AddComponent<::ShakeController>();
    shake.target = &body.transform();
    shake.shakeStrength = strength;
    shake.shakeMultiplier = multiplier;
    return shake;
  }
};

TEST_F(ShakeController, JittersWithinStrengthTimesMultiplierAndSnapsBack) {
  // MakeShaker runs between BeginBuild and EndBuild, so the target is set when the build ends and
  // InitialPosition already holds its place before any shaking.
  engine().BeginBuild();
  GameObject& host = engine().CreateObject("Crusher");
  ::ShakeController& shake = MakeShaker(host, 0.25f, 2.0f);
  engine().EndBuild();
  const Vector3 rest(1.0f, 2.0f, 3.0f);
  EXPECT_EQ(shake.InitialPosition(), rest);

  shake.ToggleShaking(true);
  Vector3 previous = rest;
  int moved = 0;
  for (int i = 0; i < 100; ++i) {
    StepFrames(1);
    const Vector3 at = shake.target->localPosition();
    // The offset is at most 0.25 * 2 = 0.5 in length, measured from the rest position and not from
    // the last one, so the body cannot drift away.
    EXPECT_LE(Vector3::Distance(at, rest), 0.5f + 1e-5f);
    if (at != previous) ++moved;
    previous = at;
  }
  // Not all 100 frames need to differ; the margin tolerates a few equal positions.
  EXPECT_GT(moved, 90) << "a fresh offset every frame";

  shake.ToggleShaking(false);
  StepFrames(1);
  EXPECT_EQ(shake.target->localPosition(), rest);
}

TEST_F(ShakeController, CrusherShakeFollowsTheAreasHardBlockNotifications) {
  engine().BeginBuild();
  GameObject& host = engine().CreateObject("Crusher");
  ::ShakeController& shake = MakeShaker(host, 0.25f, 1.0f);
  ItemInteractionArea& area = engine().CreateObject("Area", &host.transform()).AddComponent<ItemInteractionArea>();
  // Only the area is linked by hand; the shake to be switched is the component on the same host.
  host.AddComponent<CrusherShakeController>().linkedInteractionArea = &area;
  engine().EndBuild();

  area.OnInsufficientLevelInteractionStarted.Raise();
  EXPECT_TRUE(shake.isShaking);
  StepFrames(3);
  EXPECT_NE(shake.target->localPosition(), shake.InitialPosition());
  area.OnInsufficientLevelInteractionEnded.Raise();
  // The flag drops within the event, while the body stays displaced until a frame has run.
  EXPECT_FALSE(shake.isShaking);
  StepFrames(1);
  EXPECT_EQ(shake.target->localPosition(), shake.InitialPosition()) << "back on the next frame";
}

}  // namespace
