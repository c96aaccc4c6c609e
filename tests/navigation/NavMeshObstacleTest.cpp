// Obstacles cut out of the mesh at build time: agents walk around them, and take the direct way once
// a disabled obstacle is left out of a rebuild.

#include <gtest/gtest.h>

#include <vector>

#include "tests/navigation/NavTestGeometry.h"
#include "tests/navigation/NavigationTest.h"

namespace {

// The agent's positions, one per frame, until it arrives.
struct Walk {
  std::vector<Vector3> positions;
  bool arrived = false;

  float length() const {
    float total = 0.0f;
    for (size_t i = 1; i < positions.size(); ++i) total += Vector3::Distance(positions[i - 1], positions[i]);
    return total;
  }
  bool Enters(const Bounds& box) const {
    for (const Vector3& p : positions) {
      if (p.x > box.min().x && p.x < box.max().x && p.z > box.min().z && p.z < box.max().z) return true;
    }
    return false;
  }
};

}  // namespace

class NavigationObstacle : public NavigationTest {
 protected:
  Walk WalkTo(NavMeshAgent& agent, const Vector3& target, int maxFrames = 1000) {
    Walk walk;
    walk.positions.push_back(agent.transform().position());
    if (!agent.SetDestination(target)) return walk;
    for (int frame = 0; frame < maxFrames && agent.hasPath(); ++frame) {
      StepFrames(1);
      walk.positions.push_back(agent.transform().position());
    }
    walk.arrived = !agent.hasPath() && Vector3::Distance(agent.transform().position(), target) < 0.05f;
    return walk;
  }
};

TEST_F(NavigationObstacle, AgentWalksAroundItThenStraightThroughOnceItIsGone) {
  FloorBox();
  const Bounds wall(Vector3(0, 1, 0), Vector3(2, 2, 8));  // across the straight line
  NavMeshObstacle& obstacle = Obstacle(wall.center, wall.size());
  NavMeshSurface& surface = Surface();
  ASSERT_TRUE(surface.BuildNavMesh());

  const Vector3 west(-6, 0, 0), east(6, 0, 0);
  NavMeshAgent& agent = Agent(west);
  const Walk around = WalkTo(agent, east);
  EXPECT_TRUE(around.arrived);
  EXPECT_FALSE(around.Enters(wall));
  // Around the end of the wall: at least out to z = 4 and back.
  EXPECT_GT(around.length(), 2.0f * std::sqrt(36.0f + 16.0f));

  obstacle.SetEnabled(false);
  ASSERT_TRUE(surface.BuildNavMesh());
  const Walk straight = WalkTo(agent, west);
  EXPECT_TRUE(straight.arrived);
  EXPECT_TRUE(straight.Enters(wall));
  EXPECT_NEAR(straight.length(), 12.0f, 0.1f);
}

TEST_F(NavigationObstacle, RebuildWhileWalkingMakesAgentsGoAround) {
  FloorBox();
  NavMeshSurface& surface = Surface();
  ASSERT_TRUE(surface.BuildNavMesh());
  NavMeshAgent& agent = Agent(Vector3(-6, 0, 0));
  ASSERT_TRUE(agent.SetDestination(Vector3(6, 0, 0)));
  StepFrames(20);

  const Bounds wall(Vector3(0, 1, 0), Vector3(2, 2, 8));
  Obstacle(wall.center, wall.size());
  ASSERT_TRUE(surface.BuildNavMesh());
  EXPECT_TRUE(agent.hasPath());  // planned again on the new mesh
  Walk rest;
  while (agent.hasPath() && rest.positions.size() < 1000) {
    StepFrames(1);
    rest.positions.push_back(agent.transform().position());
  }
  EXPECT_FALSE(rest.Enters(wall));
  EXPECT_NEAR(Vector3::Distance(agent.transform().position(), Vector3(6, 0, 0)), 0.0f, 0.05f);
}

// Only enabled obstacles on active objects cut, and only what they cover at the last build.
TEST_F(NavigationObstacle, CutsWhatItCoversAtTheLastBuild) {
  FloorBox();
  NavMeshSurface& surface = Surface();
  NavMeshObstacle& obstacle = Obstacle(Vector3(0, 0.5f, 0), Vector3(2, 1, 2));
  struct Case {
    const char* name;
    bool enabled, active;
    bool cuts;
  };
  for (const Case c : {Case{"enabled", true, true, true}, Case{"disabled", false, true, false},
                       Case{"inactive", true, false, false}}) {
    SCOPED_TRACE(c.name);
    obstacle.SetEnabled(c.enabled);
    obstacle.gameObject().SetActive(c.active);
    ASSERT_TRUE(surface.BuildNavMesh());
    EXPECT_EQ(!Walkable(Vector3::zero), c.cuts);
    EXPECT_TRUE(Walkable(Vector3(5, 0, 5)));
  }

  // Moving it changes nothing until the next build.
  obstacle.SetEnabled(true);
  obstacle.gameObject().SetActive(true);
  ASSERT_TRUE(surface.BuildNavMesh());
  obstacle.transform().SetPosition(Vector3(5, 0.5f, 5));
  EXPECT_FALSE(Walkable(Vector3::zero));
  EXPECT_TRUE(Walkable(Vector3(5, 0, 5)));
  ASSERT_TRUE(surface.BuildNavMesh());
  EXPECT_TRUE(Walkable(Vector3::zero));
  EXPECT_FALSE(Walkable(Vector3(5, 0, 5)));
}

// The box is the obstacle's centre and size in its object's space: offset, turned and scaled with it.
TEST_F(NavigationObstacle, BoxFollowsItsTransform) {
  FloorBox();
  NavMeshObstacle& obstacle = Obstacle(Vector3(2, 0, 0), Vector3(1, 2, 6));
  obstacle.center = Vector3(0, 1, 2);
  obstacle.transform().SetRotation(Quaternion::Euler(0, 90, 0));
  obstacle.transform().SetLocalScale(Vector3(1, 1, 0.5f));
  ASSERT_TRUE(Surface().BuildNavMesh());
  // Local z, halved, runs along world +x: the box covers x in [1.5, 4.5] and z in [-0.5, 0.5].
  EXPECT_FALSE(Walkable(Vector3(3, 0, 0)));
  EXPECT_FALSE(Walkable(Vector3(4.2f, 0, 0)));
  EXPECT_TRUE(Walkable(Vector3(0, 0, 0)));
  EXPECT_TRUE(Walkable(Vector3(6.5f, 0, 0)));
  EXPECT_TRUE(Walkable(Vector3(3, 0, 3)));
}
