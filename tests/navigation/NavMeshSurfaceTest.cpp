// Surfaces: which colliders make the mesh, building again, and which mesh the agents use.

#include <gtest/gtest.h>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/navigation/NavigationTest.h"

// Builds meshes from colliders in a running engine and probes them with Walkable, which samples
// the navigation system's current mesh rather than a given surface's, so a probe covers both the
// build and the hand-over to the system. Ground boxes go on kGroundLayer, a surface masked to that
// layer builds, and points are sampled afterwards. Floor does all of this in one call; FloorBox
// and Surface are used apart where the scene has to change before the build. Here the floor is 20
// wide and ends at x = 10, so (-9, 0, 9) lies on it and x = 12 does not.
TEST_F(NavigationBuild, GroundFloorGivesTheEngineItsMesh) {
  NavMeshSurface& surface = Floor();
  ASSERT_NE(surface.navMeshData(), nullptr);
  EXPECT_EQ(engine().System<NavigationSystem>().navMesh(), surface.navMeshData());
  EXPECT_TRUE(Walkable(Vector3(0, 0, 0)));
  EXPECT_TRUE(Walkable(Vector3(-9, 0, 9)));
  EXPECT_FALSE(Walkable(Vector3(12, 0, 0)));
}

// Colliders left out neither carry agents nor stand in their way.
TEST_F(NavigationBuild, LeavesOutCollidersThatDoNotCount) {
  struct Case {
    const char* name;
    // Lambdas without captures convert to a plain function pointer, so the change to the block can
    // sit in the table.
    void (*prepare)(BoxCollider&);
  };
  const Case cases[] = {
      {"other layer", [](BoxCollider& b) { b.gameObject().SetLayer(0); }},
      {"trigger", [](BoxCollider& b) { b.SetIsTrigger(true); }},
      {"disabled", [](BoxCollider& b) { b.SetEnabled(false); }},
      {"inactive", [](BoxCollider& b) { b.gameObject().SetActive(false); }},
      {"being destroyed", [](BoxCollider& b) { Destroy(&b.gameObject()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one test body, so each needs a scene free of the earlier floor, block and
    // surface.
    Restart();
    FloorBox();
    // A block two units high standing on the floor.
    BoxCollider& block = GroundBox(Vector3(0, 1, 0), Vector3(4, 2, 4), "Block");
    c.prepare(block);
    ASSERT_TRUE(Surface().BuildNavMesh());
    // The block spans y = 0 to 2. Walkable reaches one unit vertically, so the floor at y = 0
    // cannot answer for the block's top.
    EXPECT_FALSE(Walkable(Vector3(0, 2, 0)));
    EXPECT_TRUE(Walkable(Vector3(0, 0, 0)));
  }
  // Counted, the block's top is walkable and the floor under it is not.
  Restart();
  FloorBox();
  GroundBox(Vector3(0, 1, 0), Vector3(4, 2, 4), "Block");
  ASSERT_TRUE(Surface().BuildNavMesh());
  EXPECT_TRUE(Walkable(Vector3(0, 2, 0)));
  EXPECT_FALSE(Walkable(Vector3(0, 0, 0)));
}

TEST_F(NavigationBuild, ChildrenModeTakesOnlyCollidersBelowTheSurface) {
  NavMeshSurface& surface = Surface();
  // Both boxes are on the ground layer and differ only in their parent. They span x = -14 to -6
  // and 6 to 14, so neither can answer for the other.
  GroundBox(Vector3(-10, -0.5f, 0), Vector3(8, 1, 8), "Mine", &surface.transform());
  GroundBox(Vector3(10, -0.5f, 0), Vector3(8, 1, 8), "Elsewhere");
  surface.collectObjects = CollectObjects::Children;
  ASSERT_TRUE(surface.BuildNavMesh());
  EXPECT_TRUE(Walkable(Vector3(-10, 0, 0)));
  EXPECT_FALSE(Walkable(Vector3(10, 0, 0)));

  surface.collectObjects = CollectObjects::All;
  ASSERT_TRUE(surface.BuildNavMesh());
  EXPECT_TRUE(Walkable(Vector3(-10, 0, 0)));
  EXPECT_TRUE(Walkable(Vector3(10, 0, 0)));
}

TEST_F(NavigationBuild, SphereAndCapsuleCollidersCount) {
  GameObject& ball = engine().CreateObject("Ball");
  ball.SetLayer(kGroundLayer);
  ball.transform().SetPosition(Vector3(-10, 0, 0));
  ball.transform().SetLocalScale(Vector3(2, 2, 2));
  ball.AddComponent<SphereCollider>().SetRadius(3.0f);  // 6 across once scaled
  GameObject& log = engine().CreateObject("Log");
  log.SetLayer(kGroundLayer);
  log.transform().SetPosition(Vector3(10, 0, 0));
  CapsuleCollider& capsule = log.AddComponent<CapsuleCollider>();
  capsule.SetRadius(2.0f);
  capsule.SetHeight(12.0f);
  // Lays the capsule along z: height 12 puts its ends at z = -6 and 6, and radius 2 puts its ridge
  // at y = 2.
  capsule.SetDirection(2);
  ASSERT_TRUE(Surface().BuildNavMesh());
  // Radius 3 under a scale of 2 puts the ball's top at y = 6, so this also shows that the scale
  // counts.
  EXPECT_TRUE(Walkable(Vector3(-10, 6, 0), 0.3f));
  EXPECT_TRUE(Walkable(Vector3(10, 1.8f, 0), 0.3f));
  EXPECT_FALSE(Walkable(Vector3(10, 1.8f, 7), 0.3f));  // beyond its end
}

TEST_F(NavigationBuild, NothingToBuildLogsAndLeavesNoMesh) {
  BoxCollider& floor = FloorBox();
  NavMeshSurface& surface = Surface();
  ASSERT_TRUE(surface.BuildNavMesh());

  // A mesh already exists here, so the failed build has to clear it from both the surface and the
  // system.
  floor.gameObject().SetActive(false);
  EXPECT_FALSE(surface.BuildNavMesh());
  EXPECT_EQ(surface.navMeshData(), nullptr);
  EXPECT_EQ(engine().System<NavigationSystem>().navMesh(), nullptr);
  EXPECT_EQ(LogCount("NavMeshSurface 'NavMesh' built no navigation mesh: no walkable geometry"), 1u);
}

TEST_F(NavigationBuild, BuildingAgainReplacesTheMeshForAgents) {
  NavMeshSurface& surface = Floor();
  NavMeshAgent& agent = Agent(Vector3(-6, 0, 0));
  ASSERT_TRUE(agent.SetDestination(Vector3(6, 0, 6)));
  StepFrames(10);
  for (int i = 0; i < 5; ++i) {
    // Kept only to compare addresses; the build replaces this mesh, so the pointer must not be
    // followed afterwards.
    const NavMeshData* before = surface.navMeshData();
    ASSERT_TRUE(surface.BuildNavMesh());
    EXPECT_NE(surface.navMeshData(), before);
    EXPECT_EQ(engine().System<NavigationSystem>().navMesh(), surface.navMeshData());
    // The path has to outlive the exchange of the mesh in the middle of the walk.
    EXPECT_TRUE(agent.hasPath());
    StepFrames(5);
  }
  ASSERT_TRUE(WalkUntilArrived(agent));
  EXPECT_LT(Vector3::Distance(agent.transform().position(), Vector3(6, 0, 6)), 0.05f);
}

TEST_F(NavigationBuild, MeshIsCurrentWhileItsSurfaceIsEnabled) {
  NavigationSystem& system = engine().System<NavigationSystem>();
  NavMeshSurface& first = Floor();
  GroundBox(Vector3(40, -0.5f, 0), Vector3(10, 1, 10), "Far");
  NavMeshSurface& second = Surface();
  ASSERT_TRUE(second.BuildNavMesh());
  EXPECT_EQ(system.navMesh(), second.navMeshData());

  // Disabling the current surface falls back to the other enabled one, and enabling it again
  // brings its kept mesh back without a new build.
  second.SetEnabled(false);
  EXPECT_EQ(system.navMesh(), first.navMeshData());
  first.SetEnabled(false);
  EXPECT_EQ(system.navMesh(), nullptr);
  second.SetEnabled(true);
  EXPECT_EQ(system.navMesh(), second.navMeshData());
  second.RemoveData();
  EXPECT_EQ(second.navMeshData(), nullptr);
  EXPECT_EQ(system.navMesh(), nullptr);
}

TEST_F(NavigationBuild, BuildInsideASceneBuildCountsItsObjects) {
  engine().BeginBuild();
  FloorBox();
  Obstacle(Vector3(0, 0.5f, 0), Vector3(2, 1, 2));
  NavMeshSurface& surface = Surface();
  // Runs before EndBuild, so the floor and the obstacle made in the same scene build must already
  // count.
  EXPECT_TRUE(surface.BuildNavMesh());
  engine().EndBuild();
  EXPECT_EQ(engine().System<NavigationSystem>().navMesh(), surface.navMeshData());
  EXPECT_FALSE(Walkable(Vector3(0, 0, 0)));
  EXPECT_TRUE(Walkable(Vector3(5, 0, 5)));
}

TEST_F(NavigationBuild, AgentWithKinematicBodyMovesItsTransform) {
  Floor();
  NavMeshAgent& agent = Agent(Vector3(-5, 0, 0));
  agent.gameObject().AddComponent<Rigidbody>().SetIsKinematic(true);
  ASSERT_TRUE(agent.SetDestination(Vector3(5, 0, 0)));
  ASSERT_TRUE(WalkUntilArrived(agent));
  EXPECT_LT(Vector3::Distance(agent.transform().position(), Vector3(5, 0, 0)), 0.05f);
}
