/*
 * Checks raycasts, overlap queries and collider bounds against small scenes of boxes, spheres and
 * capsules. Many tests line objects up along +Z, cast from z = 0 and compare the distance with the
 * near face of the expected collider, which is its centre minus half its depth. Several edit a
 * transform, a collider or a layer and query again without a step, so they rely on queries picking
 * up pending edits themselves. The lane builder sets the two pointers that the tests read, so it
 * has to run before they are used.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/physics/PhysicsScene.h"
#include "tests/support/EngineTest.h"

class PhysicsQueries : public EngineTest {
 protected:
  // Two different layers let a mask pick either lane box alone.
  static constexpr int kNear = 8;
  static constexpr int kFar = 9;

  // Unit boxes straight ahead along +Z: "Near" at z = 5 (layer 8), "Far" at z = 10 (layer 9).
  void BuildLane() {
    near = &MakeBox(engine(), "Near", {0, 0, 5});
    near->SetLayer(kNear);
    far = &MakeBox(engine(), "Far", {0, 0, 10});
    far->SetLayer(kFar);
  }

  GameObject* near = nullptr;
  GameObject* far = nullptr;
};

TEST_F(PhysicsQueries, RaycastReportsTheNearestHitWithPointNormalAndDistance) {
  BuildLane();
  RaycastHit hit;
  // The direction has length 2, yet the distance is expected in world units: the near face is at 5
  // - 0.5 = 4.5. Measuring in multiples of the direction would give 2.25.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit));
  EXPECT_EQ(hit.collider, near->GetComponent<Collider>());
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
  EXPECT_EQ(hit.normal, Vector3(0, 0, -1));
  // The lane boxes carry no Rigidbody, so the hit names no body and its transform is that of the
  // collider's own object.
  EXPECT_EQ(hit.rigidbody(), nullptr);
  EXPECT_EQ(hit.transform(), &near->transform());
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}));
  // A zero direction gives no line to follow and counts as a miss.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::zero));
}

TEST_F(PhysicsQueries, LayerMaskAndMaxDistanceDecideWhatIsHit) {
  BuildLane();
  struct Case {
    LayerMask mask;
    float maxDistance;
    const char* expected;  // null: no hit
  };
  // The near faces lie at 4.5 and 9.5, so the limits 4.4 and 4.6, and 9.4 and 9.6, fall just short
  // of and just past them. A mask that leaves out Near lets the ray go on to Far instead of
  // stopping.
  const Case cases[] = {
      {LayerMask::Everything, Mathf::Infinity, "Near"},
      {LayerMask::Of(kFar), Mathf::Infinity, "Far"},
      {~LayerMask::Of(kNear), Mathf::Infinity, "Far"},
      {LayerMask::Of(kNear) | LayerMask::Of(kFar), 4.4f, nullptr},
      {LayerMask::Everything, 4.6f, "Near"},
      {LayerMask::Of(kFar), 9.4f, nullptr},
      {LayerMask::Of(kFar), 9.6f, "Far"},
      {LayerMask::Nothing, Mathf::Infinity, nullptr},
      {LayerMask::Everything, 0.0f, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mask " << c.mask.value << ", max " << c.maxDistance);
    RaycastHit hit;
    const bool found = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, c.maxDistance, c.mask);
    EXPECT_EQ(found, c.expected != nullptr);
    // The overload without a hit has to agree with the one that fills it, for the same mask and
    // limit.
    EXPECT_EQ(Physics::Raycast({0, 0, 0}, {0, 0, 1}, c.maxDistance, c.mask), found);
    // A failed expectation above doesn't end the loop, so both conditions are tested before the
    // collider and the expected name are used.
    if (found && c.expected) {
      EXPECT_EQ(hit.collider->gameObject().name(), c.expected);
    }
  }
}

TEST_F(PhysicsQueries, TriggersAreHitUnlessAskedToIgnoreThem) {
  BuildLane();
  // The zone spans z = 1.5 to 2.5, in front of Near, so whichever name comes back tells whether
  // triggers were counted.
  MakeTrigger(engine(), "Zone", {0, 0, 2}, {1, 1, 1});
  auto first = [](QueryTriggerInteraction triggers) {
    RaycastHit hit;
    // The return value is not needed: the hit is fresh for each cast, and a collider that is still
    // null stands for a miss.
    Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Mathf::Infinity, LayerMask::Everything, triggers);
    return hit.collider ? hit.collider->gameObject().name() : std::string("none");
  };
  EXPECT_EQ(first(QueryTriggerInteraction::UseGlobal), "Zone");
  EXPECT_EQ(first(QueryTriggerInteraction::Ignore), "Near");
  // Only UseGlobal follows this switch. Collide still finds the zone while it is off, as Ignore
  // skipped it while it was on.
  Physics::SetQueriesHitTriggers(false);
  EXPECT_EQ(first(QueryTriggerInteraction::UseGlobal), "Near");
  EXPECT_EQ(first(QueryTriggerInteraction::Collide), "Zone");
}

TEST_F(PhysicsQueries, RayStartingInsideAColliderDoesNotHitIt) {
  BuildLane();
  RaycastHit hit;
  // The ray starts at the centre of Near, so Near is passed over and Far is the first hit.
  ASSERT_TRUE(Physics::Raycast({0, 0, 5}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "Far");
  std::array<RaycastHit, 4> hits;
  // The same rule holds for the list of all hits: one entry for Far and none for the box around
  // the origin.
  EXPECT_EQ(Physics::RaycastAll({0, 0, 5}, {0, 0, 1}, hits), 1);
}

TEST_F(PhysicsQueries, RaycastAllReturnsTheNearestHitsSortedAndClippedToTheBuffer) {
  // Boxes are created from the farthest to the nearest, so creation order can't pass for sorted
  // order.
  for (int i = 5; i >= 1; --i) MakeBox(engine(), "Box" + std::to_string(i), {0, 0, 2.0f * i});
  std::array<RaycastHit, 8> all;
  ASSERT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, all), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(all[static_cast<size_t>(i)].collider->gameObject().name(),
              "Box" + std::to_string(i + 1));
    // Box i + 1 is centred at 2 * (i + 1), which puts the near faces at 1.5, 3.5, 5.5, 7.5 and
    // 9.5.
    EXPECT_NEAR(all[static_cast<size_t>(i)].distance, 2.0f * (i + 1) - 0.5f, 1e-3f);
  }
  std::array<RaycastHit, 3> three;
  // With room for three of five hits, the nearest three have to be kept, not the first three
  // found, which could be the far ones created first.
  ASSERT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, three), 3);
  EXPECT_EQ(three[2].collider->gameObject().name(), "Box3");
  EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, std::span<RaycastHit>()), 0);
  // A limit of 5 takes in the faces at 1.5 and 3.5 and stops before the one at 5.5.
  EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, all, 5.0f), 2);
}

TEST_F(PhysicsQueries, OverlapsCountPenetratingCollidersClippedToTheBuffer) {
  // A row of unit boxes at x = 0..5, touching each other.
  for (int x = 0; x < 6; ++x)
    MakeBox(engine(), "B" + std::to_string(x), {static_cast<float>(x), 0, 0});
  // The second argument of OverlapBox holds half extents: 1.0 around x = 1.5 spans 0.5 to 2.5,
  // exactly the outer faces of boxes 1 and 2. Contact without depth doesn't count.
  std::array<Collider*, 8> found{};
  // Covers boxes 1 and 2 and merely touches 0 and 3.
  EXPECT_EQ(Physics::OverlapBox({1.5f, 0, 0}, {1.0f, 0.5f, 0.5f}, found), 2);
  // Now the span is 0.4 to 2.6, which goes 0.1 into boxes 0 and 3 as well.
  EXPECT_EQ(Physics::OverlapBox({1.5f, 0, 0}, {1.1f, 0.5f, 0.5f}, found), 4);
  // Turned by 90 degrees the same box reaches only one box deep.
  EXPECT_EQ(
      Physics::OverlapBox({1.0f, 0, 0}, {1.1f, 0.4f, 0.4f}, found, Quaternion::Euler(0, 90, 0)), 1);
  // The box below spans x = -0.5 to 5.5 and so reaches all six, but the result is the number
  // written to the buffer, here two different colliders.
  std::array<Collider*, 2> two{};
  EXPECT_EQ(Physics::OverlapBox({2.5f, 0, 0}, {3.0f, 1.0f, 1.0f}, two), 2);
  EXPECT_NE(two[0], two[1]);
  // The sphere spans x = 1.4 to 2.6, so it enters box 2 and goes 0.1 into boxes 1 and 3.
  EXPECT_EQ(Physics::OverlapSphere({2, 0, 0}, 0.6f, found), 3);
  EXPECT_EQ(Physics::OverlapSphere({2, 0, 0}, 0.6f, found, LayerMask::Of(3)), 0);
}

TEST_F(PhysicsQueries, QueriesSeeTheSceneAsItIsWithoutAStep) {
  BuildLane();
  // The step lets the simulation take in the boxes at their first positions, so the edits below
  // have to replace something it already knows.
  StepFrames(1);
  RaycastHit hit;
  near->transform().SetPosition({0, 0, 2});
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
  // Moving a parent moves the collider below it.
  GameObject& holder = engine().CreateObject("Holder");
  // The holder is still at the origin here, so the box keeps z = 2 both locally and in the world.
  // Moving the holder by 1 then puts its centre at 3 and its face at 2.5.
  near->transform().SetParent(&holder.transform());
  holder.transform().SetPosition({0, 0, 1});
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
  // Scaling changes the shape.
  holder.transform().SetLocalScale({1, 1, 3});
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 1 + 2 * 3 - 1.5f, 1e-3f);  // centre at z = 7, 3 m deep
  // Back at unit scale the centre is at z = 3 again, so a depth of 2 puts the near face at 2.0.
  holder.transform().SetLocalScale(Vector3::one);
  // So does the collider's own size.
  near->GetComponent<BoxCollider>()->SetSize({1, 1, 2});
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 2.0f, 1e-3f);
  // A new collider is there at once, a disabled one is gone at once, a layer change counts.
  MakeBox(engine(), "New", {0, 0, 1});
  // New spans z = 0.5 to 1.5 and covers Near until it is disabled.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "New");
  hit.collider->SetEnabled(false);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "Near");
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, Mathf::Infinity, ~LayerMask::Of(kFar)));
  // Near passed the mask on its old layer. On kFar both lane boxes are masked out, and New is
  // still disabled, so nothing is left to hit.
  near->SetLayer(kFar);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, Mathf::Infinity, ~LayerMask::Of(kFar)));
}

TEST_F(PhysicsQueries, HitsOnACompoundReportTheChildColliderAndTheBody) {
  GameObject& cart = engine().CreateObject("Cart");
  cart.transform().SetPosition({0, 0, 5});
  auto& rb = cart.AddComponent<Rigidbody>();
  rb.SetUseGravity(false);
  // MakeBox sets the world position after parenting, so Front is centred at z = 4 and not at 5 + 4
  // = 9.
  GameObject& front = MakeBox(engine(), "Front", {0, 0, 4}, Vector3::one, &cart.transform());
  GameObject& back = MakeBox(engine(), "Back", {0, 0, 6}, Vector3::one, &cart.transform());
  back.SetLayer(kFar);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider, front.GetComponent<Collider>());
  EXPECT_EQ(hit.rigidbody(), &rb);
  // The collider is the child's, but the transform is that of the object holding the body, unlike
  // a hit on a collider without one.
  EXPECT_EQ(hit.transform(), &cart.transform());
  EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
  // Children keep their own layers.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Mathf::Infinity, LayerMask::Of(kFar)));
  EXPECT_EQ(hit.collider, back.GetComponent<Collider>());
  std::array<Collider*, 4> found{};
  // The sphere spans z = 3.8 to 6.2, which goes into Front (3.5 to 4.5) and Back (5.5 to 6.5).
  // Both count although they belong to one body.
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 5}, 1.2f, found), 2);
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 5}, 1.2f, found, LayerMask::Of(kFar)), 1);
  EXPECT_EQ(found[0], back.GetComponent<Collider>());
}

// A body with a single collider: hits name that collider and its body, and follow the collider's
// size and scale as they change, for every kind of shape.
TEST_F(PhysicsQueries, ASingleColliderBodyIsHitAtItsCurrentSize) {
  // The lambdas in the table capture nothing, so they convert to plain function pointers.
  struct Case {
    const char* name;
    void (*add)(GameObject&);
    void (*grow)(GameObject&);  // doubles the depth along z
  };
  // Each shape starts 1 deep and grows to 2 around z = 5, so the near face moves from 4.5 to 4.0
  // whichever way the growth is done.
  const Case cases[] = {
      {"box", [](GameObject& go) { go.AddComponent<BoxCollider>(); },
       [](GameObject& go) { go.GetComponent<BoxCollider>()->SetSize({1, 1, 2}); }},
      {"scaled box", [](GameObject& go) { go.AddComponent<BoxCollider>(); },
       [](GameObject& go) { go.transform().SetLocalScale({1, 1, 2}); }},
      {"sphere", [](GameObject& go) { go.AddComponent<SphereCollider>().SetRadius(0.5f); },
       [](GameObject& go) { go.GetComponent<SphereCollider>()->SetRadius(1.0f); }},
      {"capsule", [](GameObject& go) {
         auto& capsule = go.AddComponent<CapsuleCollider>();
         capsule.SetRadius(0.5f);
         // The height includes both round ends: with radius 0.5 and height 1 the capsule is no
         // longer than a sphere, and height 2 reaches 1 to each side along z.
         capsule.SetHeight(1.0f);
         capsule.SetDirection(2);
       },
       [](GameObject& go) { go.GetComponent<CapsuleCollider>()->SetHeight(2.0f); }},
  };
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Bodies of earlier cases stay in the scene, so each case gets a lane of its own 10 apart.
    x += 10;
    GameObject& go = engine().CreateObject(c.name);
    go.transform().SetPosition({x, 0, 5});
    auto& rb = go.AddComponent<Rigidbody>();
    rb.SetUseGravity(false);
    // The body exists before its collider, so the collider has to join a body that had no shape.
    c.add(go);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({x, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, go.GetComponent<Collider>());
    EXPECT_EQ(hit.rigidbody(), &rb);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    c.grow(go);
    ASSERT_TRUE(Physics::Raycast({x, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
    StepFrames(2);  // and after steps, where the grown body also lies in the broadphase
    ASSERT_TRUE(Physics::Raycast({x, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
    EXPECT_EQ(hit.collider, go.GetComponent<Collider>());
  }
}

TEST_F(PhysicsQueries, ColliderBoundsFollowTheTransformScaleAndRotation) {
  GameObject& crate = MakeBox(engine(), "Crate", {1, 2, 3}, {2, 1, 1});
  crate.GetComponent<BoxCollider>()->SetCenter({0.5f, 0, 0});
  crate.transform().SetLocalScale({1, 2, 1});
  Bounds b = crate.GetComponent<Collider>()->bounds();
  // The centre offset moves x from 1 to 1.5. Size (2, 1, 1) times scale (1, 2, 1) is (2, 2, 1),
  // and half of that gives the extents.
  EXPECT_EQ(b.center, Vector3(1.5f, 2, 3));
  EXPECT_EQ(b.extents, Vector3(1, 1, 0.5f));
  crate.transform().SetRotation(Quaternion::Euler(0, 90, 0));  // local X turns onto -Z
  b = crate.GetComponent<Collider>()->bounds();
  // The offset of 0.5 now points along -Z, so the centre is at 3 - 0.5 = 2.5 and the x and z
  // extents change places.
  EXPECT_EQ(b.center, Vector3(1, 2, 2.5f));
  EXPECT_EQ(b.extents, Vector3(0.5f, 1, 1));

  GameObject& ball = engine().CreateObject("Ball");
  ball.transform().SetLocalScale({1, 3, 2});
  ball.AddComponent<SphereCollider>().SetRadius(0.5f);
  // A sphere stays round under uneven scale and takes the largest axis: 0.5 * 3 = 1.5 in every
  // direction.
  EXPECT_EQ(ball.GetComponent<Collider>()->bounds().extents, Vector3(1.5f, 1.5f, 1.5f));

  GameObject& pill = engine().CreateObject("Pill");
  auto& capsule = pill.AddComponent<CapsuleCollider>();
  capsule.SetRadius(0.5f);
  capsule.SetHeight(3);
  capsule.SetDirection(2);
  EXPECT_EQ(capsule.bounds().extents, Vector3(0.5f, 0.5f, 1.5f));
  // A direction out of range is logged and leaves the earlier value in place.
  capsule.SetDirection(5);
  EXPECT_EQ(capsule.direction(), 2);
  EXPECT_TRUE(logCapture().ContainsSubstring("capsule direction 5"));
  // A capsule stands on its round end: 1.5 m above the floor.
  MakeFloor(engine());
  capsule.SetDirection(1);
  pill.transform().SetPosition({5, 4, 0});
  // Without the frozen rotation the upright capsule could tip over, and its centre would come to
  // rest lower than half its height.
  pill.AddComponent<Rigidbody>().SetConstraints(RigidbodyConstraints::FreezeRotation);
  StepSeconds(2.0f);
  EXPECT_NEAR(pill.transform().position().y, 1.5f, 0.03f);
}

TEST_F(PhysicsQueries, CollidersMovedThenRemovedBeforeAnyQueryLeaveNothingBehind) {
  // Repeating the round puts a new box where the last one began, so entries left over from an
  // earlier round meet new ones.
  for (int round = 0; round < 3; ++round) {
    GameObject& box = MakeBox(engine(), "Box", {0, 0, 5});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    box.transform().SetPosition({0, 0, 8});
    // The move to z = 8 has not been seen by a query when the collider goes off and on again. Only
    // the last position, z = 3, may count, which gives 3 - 0.5 = 2.5.
    box.GetComponent<Collider>()->SetEnabled(false);
    box.GetComponent<Collider>()->SetEnabled(true);
    box.transform().SetPosition({0, 0, 3});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    // This move is still pending when the box is destroyed, and it must not bring the collider
    // back for the next query or step.
    box.transform().SetPosition({0, 0, 9});
    engine().DestroyImmediate(&box);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    StepFrames(1);
  }
}
