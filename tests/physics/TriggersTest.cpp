/*
 * Checks which trigger callbacks arrive, in what order and how often, by comparing journal lines
 * with exact lists. A test places a trigger and something to meet it, steps the engine and reads
 * the journal, clearing it between phases so that a later check sees only new lines. Each line
 * starts with the tag of the side that was told and ends with the name of the object it met.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.h"
#include "tests/physics/PhysicsScene.h"
#include "tests/support/EngineTest.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PhysicsTriggers : public EngineTest {
 protected:
  // All journals of a test write here, so the order of the lines also shows which side was told
  // first.
  std::vector<std::string> journal;

  // A weightless ball at `position` moving with `velocity`, and a 2 m trigger cube at the origin,
  // each with a journal.
  void Build(const Vector3& position, const Vector3& velocity) {
    trigger = &MakeTrigger(engine(), "Zone", {0, 0, 0}, {2, 2, 2});
    trigger->AddComponent<ContactJournal>(journal, "zone");
    ball = &MakeBall(engine(), "Ball", position, 0.5f, false);
    ball->AddComponent<ContactJournal>(journal, "ball");
    // The ball has no gravity, so it keeps to a straight line and its times can be worked out from
    // the velocity alone.
    ball->GetComponent<Rigidbody>()->SetVelocity(velocity);
  }

  GameObject* trigger = nullptr;
  GameObject* ball = nullptr;
};

TEST_F(PhysicsTriggers, BodyPassingThroughEntersAndExitsOnceOnBothSides) {
  Build({-4, 0, 0}, {2.5f, 0, 0});
  StepSeconds(0.9f);  // the ball's front reaches x = -1 after 1 s
  EXPECT_THAT(journal, IsEmpty());
  // After 1.1 s the centre is at -4 + 2.75 = -1.25 and the front at -0.75, inside the cube.
  StepSeconds(0.2f);
  EXPECT_THAT(journal, ElementsAre("zone trigger-enter Ball", "ball trigger-enter Zone"));
  journal.clear();
  StepSeconds(0.9f);  // still inside
  EXPECT_THAT(journal, IsEmpty());
  // At 2.0 s the back was at 0.5. At 2.4 s it is at 1.5, past the face at x = 1.
  StepSeconds(0.4f);  // the back leaves x = 1 after 2.2 s
  EXPECT_THAT(journal, ElementsAre("zone trigger-exit Ball", "ball trigger-exit Zone"));
  journal.clear();
  StepSeconds(1.0f);
  EXPECT_THAT(journal, IsEmpty());
}

TEST_F(PhysicsTriggers, SwitchingEitherSideOffInsideDropsThePairSilentlyAndOnAgainEntersAgain) {
  struct Case {
    const char* name;
    std::function<void(bool on)> set;
  };
  // The lambdas capture the fixture and read its pointers when called, so they act on the objects
  // that Build made for the current round.
  const Case cases[] = {
      {"ball object", [this](bool on) { ball->SetActive(on); }},
      {"ball collider", [this](bool on) { ball->GetComponent<Collider>()->SetEnabled(on); }},
      {"zone object", [this](bool on) { trigger->SetActive(on); }},
      {"zone collider", [this](bool on) { trigger->GetComponent<Collider>()->SetEnabled(on); }},
      // Without its body the ball is static, and two static colliders never meet.
      {"ball rigidbody", [this](bool on) { ball->GetComponent<Rigidbody>()->SetEnabled(on); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The ball starts inside the zone, so the first step has to report the enter without any
    // motion.
    Build({0, 0, 0}, Vector3::zero);
    StepFrames(1);
    EXPECT_THAT(journal, ElementsAre("zone trigger-enter Ball", "ball trigger-enter Zone"));
    journal.clear();
    // Switching off sends no exit to either side. The pair is forgotten, which is why switching on
    // again counts as a new enter.
    c.set(false);
    StepFrames(3);
    EXPECT_THAT(journal, IsEmpty());
    c.set(true);
    StepFrames(1);
    EXPECT_THAT(journal, ElementsAre("zone trigger-enter Ball", "ball trigger-enter Zone"));
    journal.clear();
    // Clears the scene for the next case. The step after it shows that destroying both sides of a
    // live pair sends no exit either.
    engine().DestroyImmediate(ball);
    engine().DestroyImmediate(trigger);
    StepFrames(1);
    EXPECT_THAT(journal, IsEmpty());
  }
}

TEST_F(PhysicsTriggers, DestroyingOrDeactivatingInsideACallbackIsSafe) {
  struct Case {
    const char* name;
    std::function<void()> act;
    std::vector<std::string> expected;  // the zone is told first, then the ball
  };
  // A deferred destroy leaves the ball in place while the callbacks run, so both sides are told.
  // The other cases break the pair up at once, and the ball's turn is skipped.
  const Case cases[] = {
      {"deferred destroy of the ball",
       [this] { Destroy(ball); },
       {"zone trigger-enter Ball", "ball trigger-enter Zone"}},
      {"immediate destroy of the ball",
       [this] { engine().DestroyImmediate(ball); },
       {"zone trigger-enter Ball"}},
      {"immediate destroy of the zone",
       [this] { engine().DestroyImmediate(trigger); },
       {"zone trigger-enter Ball"}},
      {"deactivating the zone", [this] { trigger->SetActive(false); }, {"zone trigger-enter Ball"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    journal.clear();
    trigger = &MakeTrigger(engine(), "Zone", {0, 0, 0}, {2, 2, 2});
    // The action refers to the loop's current case, so the zone has to be gone before the next
    // round starts. The cleanup at the end of the loop sees to that.
    trigger->AddComponent<ContactJournal>(journal, "zone",
                                          [&](ContactJournal&, const std::string&) { c.act(); });
    ball = &MakeBall(engine(), "Ball", {0, 0, 0}, 0.5f, false);
    ball->AddComponent<ContactJournal>(journal, "ball");
    StepFrames(3);
    EXPECT_EQ(journal, c.expected);
    // A case may already have destroyed the ball or the zone, so the cleanup asks the engine for
    // the remaining colliders instead of using the stored pointers.
    for (Collider* collider : engine().FindObjectsOfType<Collider>(true)) {
      if (!collider->isDestroyed()) engine().DestroyImmediate(&collider->gameObject());
    }
    StepFrames(1);
  }
}

TEST_F(PhysicsTriggers,
       EveryBehaviourOfTheColliderAndItsRigidbodyObjectHearsIncludingDisabledOnes) {
  MakeTrigger(engine(), "Zone", {0, 0, 0}, {2, 2, 2});
  // The cart has the body but no collider, and the wheel below has a collider but no body of its
  // own. The wheel's contacts therefore concern both objects.
  GameObject& cart = engine().CreateObject("Cart");
  cart.transform().SetPosition({0, 5, 0});
  cart.AddComponent<Rigidbody>().SetUseGravity(false);
  cart.AddComponent<ContactJournal>(journal, "cart");
  cart.AddComponent<ContactJournal>(journal, "cart-off").SetEnabled(false);
  GameObject& wheel = engine().CreateObject("Wheel", &cart.transform());
  wheel.AddComponent<SphereCollider>();
  wheel.AddComponent<ContactJournal>(journal, "wheel");
  StepFrames(1);
  EXPECT_THAT(journal, IsEmpty());
  // Moving the cart carries the wheel from y = 5 into the zone.
  cart.transform().SetPosition({0, 0, 0});
  StepFrames(1);
  // The collider's own object hears first, then the body's object, with its behaviours in the
  // order they were added.
  EXPECT_THAT(journal, ElementsAre("wheel trigger-enter Zone", "cart trigger-enter Zone",
                                   "cart-off trigger-enter Zone"));
}

TEST_F(PhysicsTriggers, TriggersMovedByCodeOrCarriedByBodiesFindWhatTheyReach) {
  // A static trigger moved onto a body asleep on the floor.
  MakeFloor(engine());
  GameObject& sleeper = MakeBall(engine(), "Sleeper", {0, 0.5f, 0});
  sleeper.AddComponent<ContactJournal>(journal, "sleeper");
  // The ball starts touching the floor, and three seconds give it time to fall asleep.
  StepSeconds(3.0f);
  ASSERT_TRUE(sleeper.GetComponent<Rigidbody>()->IsSleeping());
  journal.clear();  // its landing on the floor
  GameObject& zone = MakeTrigger(engine(), "Zone", {5, 0.5f, 0}, {1, 1, 1});
  StepFrames(1);
  EXPECT_THAT(journal, IsEmpty());
  // Neither side is moving under the simulation here: the zone has no body and the ball is asleep.
  // The changed transform alone has to bring the pair to notice.
  zone.transform().SetPosition({0, 0.5f, 0});
  StepFrames(1);
  EXPECT_THAT(journal, ElementsAre("sleeper trigger-enter Zone"));
  journal.clear();

  // A trigger riding on a body meets a static collider (the floor is static too, but the trigger
  // has a rigidbody above it).
  GameObject& probe = MakeBall(engine(), "Probe", {8, 3, 0}, 0.25f);
  GameObject& sensor = MakeTrigger(engine(), "Sensor", {8, 3, 0}, {1, 1, 1});
  // No step runs before the parenting, so probe and sensor overlap only as parts of one body, and
  // the list below has no line for Probe.
  sensor.transform().SetParent(&probe.transform());
  sensor.AddComponent<ContactJournal>(journal, "sensor");
  // The sensor's lower face starts at y = 2.5 and reaches the floor before the ball does. It stays
  // in the floor once the ball rests, so no exit follows.
  StepSeconds(1.0f);
  EXPECT_THAT(journal, ElementsAre("sensor trigger-enter Floor"));
}
