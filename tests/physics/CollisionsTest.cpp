/*
 * Records collision and trigger callbacks as lines of text and compares the whole list after
 * stepping, so a missing, repeated or unexpected event fails the test. ContactJournal components
 * write into the test's one journal, each line holding the component's label, the event and the
 * other collider's object name. They also keep the Collision values they received, which some
 * tests then inspect. The journal is cleared between phases so that a phase sees only its own
 * events. ElementsAre also fixes the order of the callbacks; UnorderedElementsAre leaves it open.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.h"
#include "tests/physics/PhysicsScene.h"
#include "tests/support/EngineTest.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

class PhysicsCollisions : public EngineTest {
 protected:
  std::vector<std::string> journal;
};

TEST_F(PhysicsCollisions, LandingEntersOnceWithContactsAndLeavingExitsOnce) {
  GameObject& floor = MakeFloor(engine());
  auto& floorJournal = floor.AddComponent<ContactJournal>(journal, "floor");
  GameObject& ball = MakeBall(engine(), "Ball", {0, 2.5f, 0});
  auto& ballJournal = ball.AddComponent<ContactJournal>(journal, "ball");
  StepSeconds(2.0f);
  // The ball stays on the floor for more than a second after landing, yet each side gets a single
  // enter.
  EXPECT_THAT(journal, ElementsAre("floor collision-enter Ball", "ball collision-enter Floor"));

  ASSERT_EQ(ballJournal.collisions.size(), 1u);
  const Collision& seenByBall = ballJournal.collisions[0];
  EXPECT_EQ(seenByBall.collider, floor.GetComponent<Collider>());
  // The floor has no Rigidbody, so the body is null and gameObject is the collider's own object.
  EXPECT_EQ(seenByBall.rigidbody, nullptr);
  EXPECT_EQ(seenByBall.gameObject, &floor);
  EXPECT_EQ(seenByBall.transform, &floor.transform());
  // Dropped from 2 m: about 6.3 m/s, and the floor moves up relative to the falling ball.
  EXPECT_NEAR(seenByBall.relativeVelocity.y, std::sqrt(2 * 9.81f * 2.0f), 0.4f);
  ASSERT_GE(seenByBall.contactCount, 1);
  const ContactPoint& contact = seenByBall.GetContacts()[0];
  EXPECT_NEAR(contact.point.y, 0.0f, 0.1f);
  EXPECT_NEAR(contact.normal.y, 1.0f, 1e-3f);  // from the floor toward the ball
  EXPECT_EQ(contact.thisCollider, ball.GetComponent<Collider>());
  EXPECT_EQ(contact.otherCollider, floor.GetComponent<Collider>());

  // The floor sees the same contact mirrored: relative velocity and normal change sign, and the
  // ball's body is now the other side.
  ASSERT_EQ(floorJournal.collisions.size(), 1u);
  const Collision& seenByFloor = floorJournal.collisions[0];
  EXPECT_EQ(seenByFloor.rigidbody, ball.GetComponent<Rigidbody>());
  EXPECT_NEAR(seenByFloor.relativeVelocity.y, -std::sqrt(2 * 9.81f * 2.0f), 0.4f);
  EXPECT_NEAR(seenByFloor.GetContacts()[0].normal.y, -1.0f, 1e-3f);

  journal.clear();
  ball.GetComponent<Rigidbody>()->AddForce({0, 5, 0}, ForceMode::VelocityChange);
  // Thrown up at 5 m/s, the ball needs about 1 s to come back, so no second enter can follow
  // within 0.3 s.
  StepSeconds(0.3f);
  EXPECT_THAT(journal, ElementsAre("floor collision-exit Ball", "ball collision-exit Floor"));
  // An exit still delivers a Collision, but one without contact points.
  EXPECT_EQ(ballJournal.collisions.back().contactCount, 0);
}

TEST_F(PhysicsCollisions, OnlyPairsWithARigidbodyReport) {
  // Two overlapping static boxes: nothing.
  MakeBox(engine(), "StaticA", {0, 0, 0}).AddComponent<ContactJournal>(journal, "a");
  MakeBox(engine(), "StaticB", {0.5f, 0, 0}).AddComponent<ContactJournal>(journal, "b");
  StepFrames(5);
  EXPECT_THAT(journal, IsEmpty());
  // A kinematic body moved into a static box: a collision.
  GameObject& mover = MakeBox(engine(), "Mover", {5, 0, 0});
  mover.AddComponent<Rigidbody>().SetIsKinematic(true);
  mover.AddComponent<ContactJournal>(journal, "mover");
  StepFrames(2);
  EXPECT_THAT(journal, IsEmpty());
  // At x = 1.2 the mover spans 0.7 to 1.7. StaticA ends at 0.5 and StaticB at 1.0, so it meets
  // only StaticB.
  mover.GetComponent<Rigidbody>()->MovePosition({1.2f, 0, 0});
  StepFrames(1);
  EXPECT_THAT(journal,
              UnorderedElementsAre("mover collision-enter StaticB", "b collision-enter Mover"));
}

TEST_F(PhysicsCollisions, EachColliderOfACompoundReportsItsOwnContact) {
  MakeFloor(engine()).AddComponent<ContactJournal>(journal, "floor");
  GameObject& cart = engine().CreateObject("Cart");
  cart.transform().SetPosition({0, 1, 0});
  cart.AddComponent<Rigidbody>();
  // The cart has a body but no collider of its own; its journal hears about the contacts of the
  // children.
  cart.AddComponent<ContactJournal>(journal, "cart");
  MakeBox(engine(), "Left", {-1, 1, 0}, Vector3::one, &cart.transform());
  MakeBox(engine(), "Right", {1, 1, 0}, Vector3::one, &cart.transform());
  StepSeconds(1.5f);
  EXPECT_THAT(journal,
              UnorderedElementsAre("floor collision-enter Left", "floor collision-enter Right",
                                   "cart collision-enter Floor", "cart collision-enter Floor"));
  // The cart's two lines read the same because both name the floor. Only thisCollider tells which
  // box touched it.
  auto& cartJournal = *cart.GetComponent<ContactJournal>();
  ASSERT_EQ(cartJournal.collisions.size(), 2u);
  EXPECT_NE(cartJournal.collisions[0].GetContacts()[0].thisCollider,
            cartJournal.collisions[1].GetContacts()[0].thisCollider);
}

TEST_F(PhysicsCollisions, TwoCompoundsReportTheChildCollidersThatMeet) {
  // A kinematic shelf of two boards, and a crate of two blocks falling on its right board.
  GameObject& shelf = engine().CreateObject("Shelf");
  shelf.AddComponent<Rigidbody>().SetIsKinematic(true);
  shelf.AddComponent<ContactJournal>(journal, "shelf");
  // The boards span x = -3 to -1 and 1 to 3. The crate's blocks span 1.5 to 2.5, so only the right
  // board lies under them.
  MakeBox(engine(), "LeftBoard", {-2, 0, 0}, {2, 0.2f, 2}, &shelf.transform());
  MakeBox(engine(), "RightBoard", {2, 0, 0}, {2, 0.2f, 2}, &shelf.transform());
  GameObject& crate = engine().CreateObject("Crate");
  crate.transform().SetPosition({2, 1.5f, 0});
  // Without rotation the crate lands flat, and Top cannot tip over onto the board.
  crate.AddComponent<Rigidbody>().SetConstraints(RigidbodyConstraints::FreezeRotation);
  crate.AddComponent<ContactJournal>(journal, "crate");
  MakeBox(engine(), "Bottom", {2, 1.0f, 0}, {1, 0.5f, 1}, &crate.transform());
  MakeBox(engine(), "Top", {2, 2.0f, 0}, {1, 0.5f, 1}, &crate.transform());
  StepSeconds(1.0f);
  EXPECT_THAT(journal, UnorderedElementsAre("shelf collision-enter Bottom",
                                            "crate collision-enter RightBoard"));
  auto& crateJournal = *crate.GetComponent<ContactJournal>();
  ASSERT_EQ(crateJournal.collisions.size(), 1u);
  const Collision& seen = crateJournal.collisions[0];
  EXPECT_EQ(seen.collider->gameObject().name(), "RightBoard");
  // For a compound, collider is the child that was hit, while gameObject is the object carrying
  // the body.
  EXPECT_EQ(seen.gameObject, &shelf);
  EXPECT_EQ(seen.GetContacts()[0].thisCollider->gameObject().name(), "Bottom");
  // Half the board's thickness, half of Bottom's height, and the 0.5 from Bottom's centre up to
  // the crate's origin: 0.85.
  EXPECT_NEAR(crate.transform().position().y, 0.1f + 0.25f + 0.5f, 0.03f);
}

TEST_F(PhysicsCollisions, DestroyingTheOtherSideInsideEnterIsSafeAndNeverExits) {
  // Captured by reference, since the floor's journal is set up before the ball exists.
  GameObject* ball = nullptr;
  MakeFloor(engine()).AddComponent<ContactJournal>(journal, "floor",
                                                   [&](ContactJournal&, const std::string&) {
                                                     // The floor is told first, so the ball is gone
                                                     // before its own journal could be called. No exit
                                                     // follows for the floor either.
                                                     engine().DestroyImmediate(ball);
                                                     ball = nullptr;
                                                   });
  ball = &MakeBall(engine(), "Ball", {0, 1, 0});
  ball->AddComponent<ContactJournal>(journal, "ball");
  StepSeconds(1.0f);
  EXPECT_THAT(journal, ElementsAre("floor collision-enter Ball"));
  EXPECT_EQ(engine().FindObjectOfType<Rigidbody>(), nullptr);
}

TEST_F(PhysicsCollisions, DisablingAColliderWhileTouchingDropsThePairAndEnablingEntersAgain) {
  MakeFloor(engine()).AddComponent<ContactJournal>(journal, "floor");
  GameObject& cart = engine().CreateObject("Cart");
  cart.transform().SetPosition({0, 0.5f, 0});
  // A kinematic body makes the pair report and keeps the cart in place while its collider is off,
  // so the second enter needs no movement.
  cart.AddComponent<Rigidbody>().SetIsKinematic(true);
  auto& body = cart.AddComponent<BoxCollider>();
  StepFrames(2);
  EXPECT_THAT(journal, ElementsAre("floor collision-enter Cart"));
  journal.clear();
  // Unlike parting by movement, this ends the pair without an exit.
  body.SetEnabled(false);
  StepFrames(3);
  EXPECT_THAT(journal, IsEmpty());
  body.SetEnabled(true);
  StepFrames(1);
  EXPECT_THAT(journal, ElementsAre("floor collision-enter Cart"));
}
