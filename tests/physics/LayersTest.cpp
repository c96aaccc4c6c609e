/*
 * Sets layer names and switches pairs of layers in the collision matrix, then checks the lookups
 * and how bodies behave in the world. The tests reach the settings through layers() and the
 * simulation picks up a change at a following step, whether it was made before, during or after
 * contact. The journal shows when a pair begins or ends, and the ball's height shows whether the
 * ground still holds it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/physics/PhysicsScene.h"
#include "tests/support/EngineTest.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The suite carries the module's name; inside this namespace it hides the engine's class, which
// is spelled ::PhysicsLayers here.
namespace layers_test {

class PhysicsLayers : public EngineTest {
 protected:
  static constexpr int kGround = 8;
  static constexpr int kVehicles = 9;

  ::PhysicsLayers& layers() { return Physics::layers(); }

  // A ball on layer kVehicles resting on a floor on layer kGround.
  GameObject& BallOnFloor() {
    MakeFloor(engine()).SetLayer(kGround);
    GameObject& ball = MakeBall(engine(), "Ball", {0, 0.5f, 0});
    ball.SetLayer(kVehicles);
    ball.AddComponent<ContactJournal>(journal, "ball");
    return ball;
  }

  std::vector<std::string> journal;
};

TEST_F(PhysicsLayers, NamesMapToLayersAndMasks) {
  layers().SetName(kGround, "Ground");
  layers().SetName(kVehicles, "Vehicles");
  EXPECT_EQ(LayerMask::NameToLayer("Ground"), kGround);
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
  EXPECT_EQ(LayerMask::NameToLayer(""), -1);
  EXPECT_EQ(LayerMask::LayerToName(kVehicles), "Vehicles");
  EXPECT_EQ(LayerMask::LayerToName(40), "");
  // 768 in all, bits 8 and 9. The unknown name adds no bit, whereas NameToLayer answers -1 for it.
  EXPECT_EQ(LayerMask::GetMask({"Ground", "Vehicles", "Nope"}).value,
            (1u << kGround) | (1u << kVehicles));
  const LayerMask both = LayerMask::GetMask({"Ground", "Vehicles"});
  EXPECT_TRUE(both.Contains(kGround));
  EXPECT_FALSE(both.Contains(0));
  // The mask has 32 bits for layers 0 to 31, so layer 32 is never contained, even in Everything.
  EXPECT_FALSE(LayerMask::Everything.Contains(32));
  EXPECT_TRUE(LayerMask::Everything.Contains(31));
  EXPECT_EQ((both & LayerMask::Of(kGround)).value, 1u << kGround);

  layers().SetName(32, "Beyond");
  EXPECT_TRUE(logCapture().ContainsSubstring("outside 0..31"));
  EXPECT_EQ(LayerMask::NameToLayer("Beyond"), -1);
}

TEST_F(PhysicsLayers, MatrixIsSymmetricAndAllTrueByDefault) {
  EXPECT_TRUE(layers().GetCollision(3, 17));
  // Only compared for being different, so the test does not fix by how much a change moves it.
  const uint32_t revision = layers().revision();
  layers().SetCollision(3, 17, false);
  // Set as (3, 17) and read as (17, 3): one call changes both directions.
  EXPECT_FALSE(layers().GetCollision(17, 3));
  EXPECT_EQ(layers().CollisionMask(3), ~(1u << 17));
  EXPECT_NE(layers().revision(), revision);
  // A layer out of range collides with nothing; it does not fall back to the default of true.
  EXPECT_FALSE(layers().GetCollision(-1, 3));
}

TEST_F(PhysicsLayers, DisabledPairPassesThroughEachOtherWithoutCallbacks) {
  GameObject& ball = BallOnFloor();
  StepFrames(5);
  EXPECT_THAT(journal, ElementsAre("ball collision-enter Floor"));
  journal.clear();
  // Changed while touching: the pair ends like any contact would.
  layers().SetCollision(kGround, kVehicles, false);
  StepSeconds(1.0f);
  EXPECT_LT(ball.transform().position().y, -1.0f);
  EXPECT_THAT(journal, ElementsAre("ball collision-exit Floor"));
}

TEST_F(PhysicsLayers, LayerChangeOfAnObjectIsPickedUpByTheNextStep) {
  // Only layer 20 passes through the ground. The ball starts on kVehicles, so it comes to rest
  // first.
  layers().SetCollision(kGround, 20, false);
  GameObject& ball = BallOnFloor();
  StepSeconds(3.0f);  // asleep on the floor
  // The ball has to be asleep here, so that its fall shows the layer change waking it.
  ASSERT_TRUE(ball.GetComponent<Rigidbody>()->IsSleeping());
  ball.SetLayer(20);
  StepSeconds(1.0f);
  EXPECT_LT(ball.transform().position().y, -1.0f);
}

TEST_F(PhysicsLayers, TriggersFollowTheMatrixToo) {
  layers().SetCollision(kGround, kVehicles, false);
  GameObject& zone = MakeTrigger(engine(), "Zone", {0, 0, 0}, {2, 2, 2});
  zone.SetLayer(kGround);
  // With gravity off the ball stays inside the zone, so the matrix alone decides whether the
  // trigger reports.
  GameObject& ball = MakeBall(engine(), "Ball", {0, 0, 0}, 0.5f, false);
  ball.SetLayer(kVehicles);
  ball.AddComponent<ContactJournal>(journal, "ball");
  StepFrames(3);
  EXPECT_THAT(journal, IsEmpty());
  // Nothing moves between the two checks; allowing the pair is enough to bring the enter at the
  // next step.
  layers().SetCollision(kGround, kVehicles, true);
  StepFrames(1);
  EXPECT_THAT(journal, ElementsAre("ball trigger-enter Zone"));
}

TEST_F(PhysicsLayers, ChildCollidersOfABodyCollideByTheirOwnLayers) {
  layers().SetCollision(kGround, 20, false);
  MakeFloor(engine()).SetLayer(kGround);
  GameObject& cart = engine().CreateObject("Cart");
  cart.transform().SetPosition({0, 2, 0});
  cart.AddComponent<Rigidbody>().SetConstraints(RigidbodyConstraints::FreezeRotation);
  MakeBox(engine(), "Body", {0, 2, 0}, Vector3::one, &cart.transform());
  // A blade hanging 1 m below the body, on a layer that passes through the ground.
  MakeBox(engine(), "Blade", {0, 1, 0}, Vector3::one, &cart.transform()).SetLayer(20);
  StepSeconds(2.0f);
  // The body's bottom rests on the ground at y = 0 with the blade sunk into it. Had the blade
  // collided, the cart would have stopped at 1.5.
  EXPECT_NEAR(cart.transform().position().y, 0.5f, 0.03f);
}

}  // namespace layers_test
