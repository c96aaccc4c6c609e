/*
 * Runs rigidbodies through real physics steps and checks where they end up, how fast they move and
 * whether they sleep. A test sets up a small scene, acts on a body through its Rigidbody or
 * Transform, advances time with StepFrames or StepSeconds and compares the result with values
 * worked out by hand. One frame is one physics step of 0.02 s, and many expected numbers depend on
 * that. Where a test is about a body already at rest, it first steps a little so that the body has
 * settled.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/physics/PhysicsScene.h"
#include "tests/support/EngineTest.h"

class PhysicsBodies : public EngineTest {};

TEST_F(PhysicsBodies, FallingBodyComesToRestOnBoxFloorAndFallsAsleep) {
  MakeFloor(engine());
  GameObject& ball = MakeBall(engine(), "Ball", {0, 3, 0});
  auto& rb = *ball.GetComponent<Rigidbody>();
  // Falling 2.5 m takes about 0.71 s, which leaves the rest of the time for the ball to settle
  // with its centre one radius, 0.5, above the floor.
  StepSeconds(1.5f);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(rb.velocity().magnitude(), 0.0f, 0.05f);
  EXPECT_EQ(rb.position(), ball.transform().position());
  StepSeconds(3.0f);
  EXPECT_TRUE(rb.IsSleeping());
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsBodies, ImpulseThrowsRestingBodyUpAndItLandsAgain) {
  MakeFloor(engine());
  GameObject& ball = MakeBall(engine(), "Ball", {0, 0.5f, 0});
  auto& rb = *ball.GetComponent<Rigidbody>();
  // Lets the ball settle, so that the impulse acts on a resting body.
  StepSeconds(0.5f);
  rb.AddForce({0, 10, 0}, ForceMode::Impulse);  // 10 m/s for the default mass of 1
  StepFrames(1);
  // One step of gravity takes about 0.2 m/s off the initial 10.
  EXPECT_GT(rb.velocity().y, 9.0f);
  float highest = 0;
  // 100 steps are 2 s, and the peak comes after 10 / 9.81, about 1.02 s, so it falls inside the
  // loop. The expected height is 0.5 + 5.1 = 5.6.
  for (int i = 0; i < 100; ++i) {
    StepFrames(1);
    highest = std::max(highest, ball.transform().position().y);
  }
  // v^2 / 2g above the resting height.
  EXPECT_NEAR(highest, 0.5f + 100.0f / (2 * 9.81f), 0.2f);
  StepSeconds(2.0f);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsBodies, ForceModesScaleWithMassAsDocumented) {
  struct Case {
    ForceMode mode;
    float mass;
    float expectedSpeed;  // after one physics step of 0.02 s, from 8 units along +z
  };
  // Impulse divides by mass, 8 / 4 = 2, while VelocityChange ignores it. Force divides by mass and
  // acts for the step, 8 / 4 * 0.02 = 0.04; Acceleration only acts for the step, 8 * 0.02 = 0.16.
  const Case cases[] = {
      {ForceMode::Impulse, 1, 8},
      {ForceMode::Impulse, 4, 2},
      {ForceMode::VelocityChange, 1, 8},
      {ForceMode::VelocityChange, 4, 8},
      {ForceMode::Force, 1, 8 * 0.02f},
      {ForceMode::Force, 4, 2 * 0.02f},
      {ForceMode::Acceleration, 4, 8 * 0.02f},
  };
  for (const Case& c : cases) {
    // Without gravity or a floor, nothing but the applied force changes the velocity.
    GameObject& ball = MakeBall(engine(), "Ball", {0, 0, 0}, 0.5f, false);
    auto& rb = *ball.GetComponent<Rigidbody>();
    rb.SetMass(c.mass);
    rb.AddForce({0, 0, 8}, c.mode);
    StepFrames(1);
    EXPECT_NEAR(rb.velocity().z, c.expectedSpeed, 1e-3f)
        << "mode " << static_cast<int>(c.mode) << ", mass " << c.mass;
    // Continuous forces last one step only.
    StepFrames(1);
    EXPECT_NEAR(rb.velocity().z, c.expectedSpeed, 1e-3f);
    // The next case puts its ball in the same place, so this one has to be gone before then or the
    // two would collide.
    engine().DestroyImmediate(&ball);
  }
}

TEST_F(PhysicsBodies, FrozenRotationBodyPushedByMovePositionStopsAtStaticBox) {
  MakeFloor(engine());
  MakeBox(engine(), "Wall", {3.5f, 1, 0}, {1, 2, 10});  // its face is the plane x = 3
  GameObject& crate = MakeBox(engine(), "Crate", {0, 0.5f, 0});
  auto& rb = crate.AddComponent<Rigidbody>();
  rb.SetConstraints(RigidbodyConstraints::FreezeRotation);
  StepFrames(5);
  for (int i = 0; i < 60; ++i) {  // asks for 6 m, the wall allows 2.5
    // The target starts from where the body really is, so blocked moves do not add up to a goal
    // far behind the wall. The crate is 1 wide and its centre stops at 3 - 0.5 = 2.5.
    rb.MovePosition(rb.position() + Vector3(0.1f, 0, 0));
    StepFrames(1);
  }
  EXPECT_NEAR(crate.transform().position().x, 2.5f, 0.05f);
  EXPECT_EQ(crate.transform().rotation(), Quaternion::identity);
  EXPECT_NEAR(rb.velocity().x, 0.0f, 0.1f);  // no rebound from the wall
  // With no more moves asked for, the crate must neither creep into the wall nor drift away from
  // it.
  StepSeconds(0.5f);
  EXPECT_NEAR(crate.transform().position().x, 2.5f, 0.05f);
}

// Pushed diagonally into a wall, the body slides along it as asked, and the wall gives it no
// momentum of its own: moves toward it leave no sideways velocity that would build up step by step.
TEST_F(PhysicsBodies, MovePositionAlongAWallLeavesNoVelocityOfItsOwn) {
  MakeFloor(engine());
  MakeBox(engine(), "Wall", {1.5f, 1, 0}, {1, 2, 20});  // its face is the plane x = 1
  // Half a unit wide to each side, the crate touches the wall from the start, so every move
  // presses against it.
  GameObject& crate = MakeBox(engine(), "Crate", {0.5f, 0.5f, 0});
  auto& rb = crate.AddComponent<Rigidbody>();
  rb.SetConstraints(RigidbodyConstraints::FreezeRotation);
  StepFrames(5);
  for (int i = 0; i < 50; ++i) {
    rb.MovePosition(rb.position() + Vector3(0.05f, 0, 0.05f));
    StepFrames(1);
    const Vector3 v = rb.velocity();
    // Each move asks for 0.05 m in 0.02 s, or 2.5 m/s, along both axes. The small limit shows that
    // this speed does not stay in the velocity, and checking inside the loop stops at the first
    // move where it builds up.
    ASSERT_LT(std::hypot(v.x, v.z), 0.2f) << "after move " << i;
  }
  // 50 moves of 0.05 give the full 2.5 along the wall, while the same amount asked for toward it
  // gives nothing.
  EXPECT_NEAR(crate.transform().position().z, 2.5f, 0.05f);
  EXPECT_NEAR(crate.transform().position().x, 0.5f, 0.05f);
  StepFrames(10);  // and it stays where the moves left it
  EXPECT_NEAR(crate.transform().position().z, 2.5f, 0.05f);
}

TEST_F(PhysicsBodies, MovePositionOnFloorArrivesWhereAsked) {
  MakeFloor(engine());
  GameObject& crate = MakeBox(engine(), "Crate", {0, 0.5f, 0});
  auto& rb = crate.AddComponent<Rigidbody>();
  rb.SetConstraints(RigidbodyConstraints::FreezeRotation);
  StepFrames(5);
  for (int i = 0; i < 10; ++i) {
    // Ten moves of 0.1 must add up to 1.0, with nothing lost to contact with the floor.
    rb.MovePosition(rb.position() + Vector3(0, 0, 0.1f));
    StepFrames(1);
  }
  EXPECT_NEAR(crate.transform().position().z, 1.0f, 0.01f);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
  StepFrames(5);  // the move leaves no velocity behind
  EXPECT_NEAR(crate.transform().position().z, 1.0f, 0.01f);
}

TEST_F(PhysicsBodies, KinematicMovePositionReachesTargetAndPushesDynamicBody) {
  MakeFloor(engine());
  GameObject& pusher = MakeBox(engine(), "Pusher", {0, 0.5f, 0});
  auto& kinematic = pusher.AddComponent<Rigidbody>();
  kinematic.SetIsKinematic(true);
  GameObject& ball = MakeBall(engine(), "Ball", {1.5f, 0.5f, 0});
  StepFrames(5);
  for (int i = 1; i <= 60; ++i) {
    // The target is computed from i instead of summed up, so rounding does not pile up and the
    // last one is 0.05 * 60 = 3, as the exact comparisons below need.
    kinematic.MovePosition({0.05f * static_cast<float>(i), 0.5f, 0});
    StepFrames(1);
  }
  EXPECT_EQ(pusher.transform().position(), Vector3(3.0f, 0.5f, 0));
  EXPECT_EQ(kinematic.position(), Vector3(3.0f, 0.5f, 0));
  // The ball began at x = 1.5 and the pusher's front face ends at 3.5, so the ball can only be
  // here if it was pushed.
  EXPECT_GT(ball.transform().position().x, 3.45f);
  kinematic.MoveRotation(Quaternion::Euler(0, 90, 0));
  StepFrames(1);
  EXPECT_EQ(pusher.transform().rotation(), Quaternion::Euler(0, 90, 0));
}

TEST_F(PhysicsBodies, TransformMovedByCodeTeleportsTheBodyAndKeepsItsVelocity) {
  GameObject& ball = MakeBall(engine(), "Ball", {0, 0, 0}, 0.5f, false);
  auto& rb = *ball.GetComponent<Rigidbody>();
  rb.SetVelocity({1, 0, 0});
  StepFrames(1);
  ball.transform().SetPosition({10, 5, 0});
  // The body reports the new position at once, before a step has run.
  EXPECT_EQ(rb.position(), Vector3(10, 5, 0));
  StepFrames(1);
  // One step at 1 m/s adds 0.02 to the new position, so the teleport did not reset the velocity.
  EXPECT_NEAR(ball.transform().position().x, 10.02f, 1e-3f);
  EXPECT_NEAR(ball.transform().position().y, 5.0f, 1e-4f);
  EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-4f);
}

TEST_F(PhysicsBodies, CollidersBelowABodyFormItsCompoundWithVolumeWeightedCentreOfMass) {
  MakeFloor(engine());
  GameObject& root = engine().CreateObject("Cart");
  root.transform().SetPosition({0, 2, 0});
  auto& rb = root.AddComponent<Rigidbody>();
  // The local position is relative to the cart at y = 2, so the box ends up at world (1, 2, 0).
  MakeBox(engine(), "Big", {1, 0, 0}, {2, 1, 1}, &root.transform())
      .transform()
      .SetLocalPosition({1, 0, 0});
  MakeBox(engine(), "Small", {-1, 0, 0}, {1, 1, 1}, &root.transform())
      .transform()
      .SetLocalPosition({-1, 0, 0});
  // The centre of mass is read after a step. Along x it is (2 * 1 + 1 * -1) / 3 = 1/3.
  StepFrames(1);
  // Volumes 2 and 1 at x = +1 and x = -1.
  EXPECT_NEAR(rb.centerOfMass().x, 1.0f / 3.0f, 1e-4f);
  EXPECT_NEAR(rb.centerOfMass().y, 0.0f, 1e-4f);
  StepSeconds(2.0f);
  // Both boxes rest on the floor, level.
  EXPECT_NEAR(root.transform().position().y, 0.5f, 0.03f);
  EXPECT_NEAR(Quaternion::Angle(root.transform().rotation(), Quaternion::identity), 0.0f, 1.0f);
}

TEST_F(PhysicsBodies, FrozenPositionAxisIgnoresForcesButOtherAxesMove) {
  GameObject& ball = MakeBall(engine(), "Ball", {0, 10, 0});
  auto& rb = *ball.GetComponent<Rigidbody>();
  rb.SetConstraints(RigidbodyConstraints::FreezePositionX);
  rb.AddForce({5, 0, 5}, ForceMode::VelocityChange);
  // In half a second the free z axis covers 5 * 0.5 = 2.5 and gravity takes about 1.2 off the
  // height, while the same 5 m/s along x must have no effect.
  StepSeconds(0.5f);
  EXPECT_NEAR(ball.transform().position().x, 0.0f, 1e-5f);
  EXPECT_GT(ball.transform().position().z, 2.0f);
  EXPECT_LT(ball.transform().position().y, 9.0f);
}

TEST_F(PhysicsBodies, DisabledRigidbodyLeavesItsCollidersStaticUntilEnabledAgain) {
  GameObject& shelf = MakeBox(engine(), "Shelf", {0, 0, 0}, {2, 0.2f, 2});
  auto& shelfBody = shelf.AddComponent<Rigidbody>();
  shelfBody.SetEnabled(false);
  GameObject& ball = MakeBall(engine(), "Ball", {0, 1, 0});
  StepSeconds(1.0f);
  // Half the shelf's thickness plus the ball's radius: 0.1 + 0.5 = 0.6.
  EXPECT_NEAR(ball.transform().position().y, 0.6f, 0.03f);  // resting on the static shelf
  // From here the shelf is dynamic and falls about 4.9 m in the next second, and the ball that
  // rested on it has to follow.
  shelfBody.SetEnabled(true);
  StepSeconds(1.0f);
  EXPECT_LT(shelf.transform().position().y, -3.0f);
  EXPECT_LT(ball.transform().position().y, -2.5f);
}

TEST_F(PhysicsBodies, SleepingBodyStaysUntilWokenUp) {
  GameObject& ball = MakeBall(engine(), "Ball", {0, 10, 0});
  auto& rb = *ball.GetComponent<Rigidbody>();
  StepFrames(1);
  // Put to sleep in mid-air, the body must hang there although gravity applies to it.
  rb.Sleep();
  StepSeconds(0.5f);
  EXPECT_TRUE(rb.IsSleeping());
  EXPECT_NEAR(ball.transform().position().y, 10.0f, 0.01f);
  rb.WakeUp();
  StepSeconds(0.5f);
  EXPECT_FALSE(rb.IsSleeping());
  EXPECT_LT(ball.transform().position().y, 9.0f);
}

TEST_F(PhysicsBodies, RemovingTheFloorWakesBodiesAsleepOnIt) {
  GameObject& floor = MakeFloor(engine());
  GameObject& ball = MakeBall(engine(), "Ball", {0, 0.5f, 0});
  StepSeconds(3.0f);
  // Guards the premise: if the ball were still awake, its fall would say nothing about waking.
  ASSERT_TRUE(ball.GetComponent<Rigidbody>()->IsSleeping());
  floor.SetActive(false);
  StepSeconds(0.5f);
  EXPECT_LT(ball.transform().position().y, -0.5f);
}

TEST_F(PhysicsBodies, DragScalesVelocityEachStep) {
  GameObject& ball = MakeBall(engine(), "Ball", {0, 0, 0}, 0.5f, false);
  auto& rb = *ball.GetComponent<Rigidbody>();
  rb.SetDrag(5);
  rb.SetVelocity({10, 0, 0});
  StepFrames(1);
  // The drag divides the velocity: 10 / 1.1 = 9.09, not the 9 that subtracting a tenth would give.
  EXPECT_NEAR(rb.velocity().x, 10.0f / (1 + 0.02f * 5), 1e-3f);
}

TEST_F(PhysicsBodies, BodyBelowAnotherBodyMovesOnItsOwn) {
  GameObject& carrier = MakeBall(engine(), "Carrier", {0, 0, 0}, 0.5f, false);
  carrier.GetComponent<Rigidbody>()->SetVelocity({1, 0, 0});
  GameObject& rider = MakeBall(engine(), "Rider", {0, 5, 0}, 0.5f, false);
  // A child normally follows its parent's transform. The rider has a body of its own, so its world
  // position must stay put while the carrier moves 1 m per second.
  rider.transform().SetParent(&carrier.transform());
  StepSeconds(1.0f);
  EXPECT_NEAR(carrier.transform().position().x, 1.0f, 0.01f);
  EXPECT_EQ(rider.transform().position(), Vector3(0, 5, 0));
  rider.GetComponent<Rigidbody>()->Sleep();  // asleep it stays put as well
  StepSeconds(1.0f);
  EXPECT_EQ(rider.transform().position(), Vector3(0, 5, 0));
  EXPECT_NEAR(carrier.transform().position().x, 2.0f, 0.01f);
}

TEST_F(PhysicsBodies, NonFiniteValuesAreRefusedAndDoNotSpoilTheWorld) {
  MakeFloor(engine());
  GameObject& ball = MakeBall(engine(), "Ball", {0, 2, 0});
  auto& rb = *ball.GetComponent<Rigidbody>();
  const float nan = std::nanf("");
  // These three calls are refused when made: the messages are checked before a step has run.
  rb.SetVelocity({nan, 0, 0});
  rb.AddForce({0, Mathf::Infinity, 0}, ForceMode::Impulse);
  rb.MovePosition({nan, nan, nan});
  EXPECT_TRUE(logCapture().ContainsSubstring("velocity of the rigidbody on Ball ignored"));
  EXPECT_TRUE(logCapture().ContainsSubstring("force of the rigidbody on Ball ignored"));
  GameObject& broken = MakeBox(engine(), "Broken", {5, 0, 0});
  broken.transform().SetPosition({nan, 0, 0});
  StepSeconds(1.5f);
  EXPECT_TRUE(
      logCapture().ContainsSubstring("collider on Broken has a non-finite pose; it takes no part"));
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);  // still lands on the floor
  // The world still answers queries after a step with the non-finite pose in the scene.
  EXPECT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::down));
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({5, 5, 0}, Vector3::down, hit, 4.0f));
  broken.transform().SetPosition({5, 0, 0});  // finite again: back in the world
  // The box's top at y = 0.5 is 4.5 below the ray's start, so it is hit before the floor at 5.
  ASSERT_TRUE(Physics::Raycast({5, 5, 0}, Vector3::down, hit, 5.0f));
  EXPECT_EQ(hit.collider->gameObject().name(), "Broken");
}
