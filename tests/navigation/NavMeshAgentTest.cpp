// Agents walking on a mesh: arrival, speed, turning, stopping, warping and the causes they log.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "tests/navigation/NavigationTest.h"

namespace {

// Steps agents over a mesh frame by frame and compares their transforms, path state and log
// entries with exact or near values. Most tests lay a floor, create an agent and call
// SetDestination, which plans at once, so path state is checked before a frame has run. StepFrames
// or WalkUntilArrived then moves the agent, and hasPath turning false marks the end of a walk.
// Distances to a target are taken in x and z, leaving height to separate checks.
float HorizontalDistance(const Vector3& a, const Vector3& b) {
  return Vector3::Distance(Vector3(a.x, 0, a.z), Vector3(b.x, 0, b.z));
}

}  // namespace

// Adds nothing to the fixture. It gives these tests a suite name of their own, while the helpers
// come from NavigationTest.
class NavigationAgent : public NavigationTest {};

TEST_F(NavigationAgent, WalksToItsDestinationAndStopsAtTheStoppingDistance) {
  struct Case {
    float stoppingDistance;
    bool autoBraking;
  };
  const Vector3 start(-6, 0, -6), target(6, 0, 5);
  // sqrt(12² + 11²), about 16.28 units. At 3.5 units per second the time limit below comes to
  // about 6.2 seconds.
  const float straight = HorizontalDistance(start, target);
  for (const Case c : {Case{0.0f, true}, Case{0.0f, false}, Case{1.5f, true}, Case{1.5f, false}}) {
    SCOPED_TRACE(testing::Message() << "stop " << c.stoppingDistance << " braking " << c.autoBraking);
    // The cases share one test body, so each starts over before it lays its floor and creates its
    // agent.
    Restart();
    Floor();
    NavMeshAgent& agent = Agent(start);
    agent.stoppingDistance = c.stoppingDistance;
    agent.autoBraking = c.autoBraking;
    ASSERT_TRUE(agent.SetDestination(target));
    EXPECT_TRUE(agent.hasPath());
    // Planning is finished when SetDestination returns, so callers may read the status and
    // remaining distance in the same frame.
    EXPECT_FALSE(agent.pathPending());
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::Complete);
    EXPECT_EQ(agent.destination(), target);
    EXPECT_NEAR(agent.remainingDistance(), straight, 0.01f);

    // At 3.5 units per second, with time to speed up and brake.
    ASSERT_TRUE(WalkUntilArrived(agent, straight / agent.speed + 1.5f));
    const Vector3 end = agent.transform().position();
    // The stopping distance alone decides where the agent ends: 1.5 leaves it 1.5 units short with
    // braking on or off.
    EXPECT_NEAR(HorizontalDistance(end, target), c.stoppingDistance, 0.05f);
    EXPECT_NEAR(end.y, 0.0f, 1e-3f);
    // Zero even when the agent halted 1.5 units short, because arrival ends the path and nothing
    // of it remains.
    EXPECT_FLOAT_EQ(agent.remainingDistance(), 0.0f);

    // It stays there.
    StepFrames(20);
    EXPECT_NEAR(Vector3::Distance(agent.transform().position(), end), 0.0f, 1e-4f);
    EXPECT_NEAR(agent.velocity().magnitude(), 0.0f, 1e-4f);
  }
}

TEST_F(NavigationAgent, KeepsToItsSpeedAndAcceleration) {
  Floor();
  NavMeshAgent& agent = Agent(Vector3(-8, 0, 0));
  agent.speed = 2.0f;
  agent.acceleration = 4.0f;
  ASSERT_TRUE(agent.SetDestination(Vector3(8, 0, 0)));
  Vector3 last = agent.transform().position();
  float lastSpeed = 0.0f, fastest = 0.0f;
  // The frame cap ends the loop if the agent never arrives. The hasPath check after the loop tells
  // the two endings apart.
  for (int frame = 0; frame < 600 && agent.hasPath(); ++frame) {
    StepFrames(1);
    // Speed is measured from the distance really covered, not read from velocity(), so a wrong
    // transform update would show as well.
    const float speed = HorizontalDistance(agent.transform().position(), last) / TestEngine::kFrame;
    EXPECT_LE(speed, agent.speed + 1e-3f);
    // Bounds speeding up only: while braking the difference is negative and passes whatever its
    // size.
    EXPECT_LE(speed - lastSpeed, agent.acceleration * TestEngine::kFrame + 1e-3f);
    fastest = std::max(fastest, speed);
    last = agent.transform().position();
    lastSpeed = speed;
  }
  // Without this, an agent that crawled or stood still would satisfy both upper limits. It must
  // reach 1.9 of its 2 units per second.
  EXPECT_GT(fastest, agent.speed * 0.95f);
  EXPECT_FALSE(agent.hasPath());
}

TEST_F(NavigationAgent, TurnsTowardItsVelocityAtItsAngularSpeed) {
  Floor();
  NavMeshAgent& agent = Agent(Vector3(0, 0, 0));
  ASSERT_TRUE(agent.SetDestination(Vector3(8, 0, 0)));  // +x: a quarter turn from facing +z
  StepFrames(1);
  // The turn needed is 90 degrees, more than one frame allows, so the first frame turns by exactly
  // one full step of the angular speed.
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, agent.transform().rotation()),
              agent.angularSpeed * TestEngine::kFrame, 0.01f);
  StepFrames(60);
  EXPECT_NEAR(Vector3::Angle(agent.transform().forward(), Vector3::right), 0.0f, 0.5f);

  // Starts at z = 4 and heads for -x while the first agent heads for +x, so the two don't meet.
  NavMeshAgent& fixed = Agent(Vector3(0, 0, 4), "Fixed");
  fixed.updateRotation = false;
  ASSERT_TRUE(fixed.SetDestination(Vector3(-8, 0, 4)));
  StepFrames(60);
  // Exact equality holds because the agent never writes the rotation. The position check after it
  // proves that the agent did walk.
  EXPECT_EQ(fixed.transform().rotation(), Quaternion::identity);
  EXPECT_LT(fixed.transform().position().x, 0.0f);
}

TEST_F(NavigationAgent, StoppedAgentHaltsAndKeepsItsPath) {
  Floor();
  NavMeshAgent& agent = Agent(Vector3(-8, 0, 0));
  ASSERT_TRUE(agent.SetDestination(Vector3(8, 0, 0)));
  StepFrames(30);
  agent.SetIsStopped(true);
  // The stop gets one frame to take effect before the position is taken. From then on not even a
  // small drift is accepted.
  StepFrames(1);
  const Vector3 held = agent.transform().position();
  StepFrames(30);
  EXPECT_EQ(agent.transform().position(), held);
  EXPECT_TRUE(agent.hasPath());
  EXPECT_TRUE(agent.isStopped());

  // No second SetDestination: the agent resumes on the path it kept.
  agent.SetIsStopped(false);
  ASSERT_TRUE(WalkUntilArrived(agent));
  EXPECT_NEAR(HorizontalDistance(agent.transform().position(), Vector3(8, 0, 0)), 0.0f, 0.05f);
}

TEST_F(NavigationAgent, WarpMovesOntoTheMeshAndDropsThePath) {
  Floor();
  NavMeshAgent& agent = Agent(Vector3(0, 0, 0));
  ASSERT_TRUE(agent.SetDestination(Vector3(8, 0, 8)));
  // Gets the agent moving first, so that the frames stepped after the warp would reveal any
  // velocity or path carried over.
  StepFrames(5);

  // The point is 0.6 above the floor. Warp keeps x and z and brings y down to the mesh.
  EXPECT_TRUE(agent.Warp(Vector3(-5, 0.6f, 3)));
  EXPECT_EQ(agent.transform().position(), Vector3(-5, 0, 3));  // on the floor, not above it
  EXPECT_FALSE(agent.hasPath());
  StepFrames(10);
  EXPECT_EQ(agent.transform().position(), Vector3(-5, 0, 3));

  // Off the mesh: refused, and the agent stays where it was.
  EXPECT_FALSE(agent.Warp(Vector3(40, 0, 0)));
  EXPECT_EQ(agent.transform().position(), Vector3(-5, 0, 3));
  EXPECT_TRUE(agent.isOnNavMesh());
}

TEST_F(NavigationAgent, MovedByCodeWalksOnFromThere) {
  Floor();
  NavMeshAgent& agent = Agent(Vector3(-8, 0, 0));
  ASSERT_TRUE(agent.SetDestination(Vector3(8, 0, 0)));
  StepFrames(10);
  // Writes the transform directly, without Warp, so the path is kept. An agent working from its
  // own stored position would jump back several units and break the 0.2 limit below.
  agent.transform().SetPosition(Vector3(0, 0, 6));
  StepFrames(1);
  // The next frame starts from the new place, toward the same destination.
  EXPECT_LT(HorizontalDistance(agent.transform().position(), Vector3(0, 0, 6)), 0.2f);
  EXPECT_TRUE(agent.hasPath());
  ASSERT_TRUE(WalkUntilArrived(agent));
  EXPECT_NEAR(HorizontalDistance(agent.transform().position(), Vector3(8, 0, 0)), 0.0f, 0.05f);
}

TEST_F(NavigationAgent, ResetPathEndsTheWalk) {
  Floor();
  NavMeshAgent& agent = Agent(Vector3(-8, 0, 0));
  ASSERT_TRUE(agent.SetDestination(Vector3(8, 0, 0)));
  StepFrames(20);
  // The path goes at once but the speed does not, so the resting place is taken 60 frames later
  // rather than here.
  agent.ResetPath();
  EXPECT_FALSE(agent.hasPath());
  EXPECT_FLOAT_EQ(agent.remainingDistance(), 0.0f);
  StepFrames(60);  // it brakes to rest
  const Vector3 rest = agent.transform().position();
  StepFrames(10);
  EXPECT_EQ(agent.transform().position(), rest);
  // The target was at x = 8, so resting at a negative x shows that the walk was cut short in its
  // first half.
  EXPECT_LT(rest.x, 0.0f);
}

TEST_F(NavigationAgent, WithoutMeshStaysPutAndSaysWhyOnce) {
  NavMeshAgent& agent = Agent(Vector3(1, 0, 2), "Bot");
  // The call returns false, yet the destination is remembered and used once a mesh appears further
  // down.
  EXPECT_FALSE(agent.SetDestination(Vector3(5, 0, 5)));
  EXPECT_FALSE(agent.isOnNavMesh());
  EXPECT_FALSE(agent.hasPath());
  StepFrames(50);
  EXPECT_EQ(agent.transform().position(), Vector3(1, 0, 2));
  // One entry covers the refused call and the 50 frames after it, so the reason isn't repeated
  // each frame.
  EXPECT_EQ(LogCount("NavMeshAgent 'Bot' stays put: there is no navigation mesh"), 1u);
  for (const auto& entry : logCapture().entries()) {
    if (entry.text.find("NavMeshAgent") != std::string::npos) {
      EXPECT_EQ(entry.level, LogLevel::Debug);
    }
  }

  // Once a mesh exists the kept destination is walked to.
  Floor();
  // True straight after the floor is laid, with no frame stepped and no new SetDestination: the
  // new mesh itself makes the agent plan.
  EXPECT_TRUE(agent.hasPath());
  ASSERT_TRUE(WalkUntilArrived(agent));
  EXPECT_NEAR(HorizontalDistance(agent.transform().position(), Vector3(5, 0, 5)), 0.0f, 0.05f);
}

TEST_F(NavigationAgent, OffTheMeshStaysPutAndSaysWhy) {
  // A floor 10 wide reaches x = 5, which leaves the agent at x = 30 far outside it.
  Floor(10.0f);
  NavMeshAgent& away = Agent(Vector3(30, 0, 0), "Away");
  EXPECT_FALSE(away.isOnNavMesh());
  EXPECT_FALSE(away.SetDestination(Vector3(0, 0, 0)));
  StepFrames(20);
  EXPECT_EQ(away.transform().position(), Vector3(30, 0, 0));
  EXPECT_EQ(LogCount("NavMeshAgent 'Away' stays put: it is not on the navigation mesh"), 1u);

  NavMeshAgent& agent = Agent(Vector3(0, 0, 0), "Walker");
  EXPECT_TRUE(agent.isOnNavMesh());
  // Here the agent is on the mesh and the target is not, which is logged with a different reason
  // from the one above.
  EXPECT_FALSE(agent.SetDestination(Vector3(0, 0, 40)));
  EXPECT_FALSE(agent.hasPath());
  EXPECT_EQ(LogCount("NavMeshAgent 'Walker' stays put: its destination is off the navigation mesh"), 1u);
}

TEST_F(NavigationAgent, UnreachableDestinationGivesPartialPathToTheNearestPoint) {
  // Two floors with a gap between them.
  GroundBox(Vector3(-5, -0.5f, 0), Vector3(6, 1, 6));
  // The floors end at x = -2 and begin at x = 2, a gap of 4 units that no path crosses.
  GroundBox(Vector3(5, -0.5f, 0), Vector3(6, 1, 6));
  ASSERT_TRUE(Surface().BuildNavMesh());
  NavMeshAgent& agent = Agent(Vector3(-5, 0, 0));
  // A partial path counts as success, so callers who need to reach the target itself must check
  // pathStatus.
  ASSERT_TRUE(agent.SetDestination(Vector3(5, 0, 0)));
  EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::Partial);
  ASSERT_TRUE(WalkUntilArrived(agent));
  EXPECT_NEAR(agent.transform().position().x, -2.5f, 0.2f);  // the near floor's edge, less the radius
}

TEST_F(NavigationAgent, DisabledAgentStaysAndForgetsItsPath) {
  Floor();
  NavMeshAgent& agent = Agent(Vector3(-8, 0, 0));
  ASSERT_TRUE(agent.SetDestination(Vector3(8, 0, 0)));
  StepFrames(10);
  agent.SetEnabled(false);
  // Taken with no frame in between, unlike in the stopping test: disabling holds the agent
  // immediately.
  const Vector3 held = agent.transform().position();
  StepFrames(20);
  EXPECT_EQ(agent.transform().position(), held);
  EXPECT_FALSE(agent.hasPath());
  EXPECT_FALSE(agent.SetDestination(Vector3(8, 0, 0)));

  agent.SetEnabled(true);
  EXPECT_TRUE(agent.isOnNavMesh());
  // Enabling puts the agent back on the mesh but doesn't bring its path back. It needs a new
  // SetDestination, unlike an agent that was merely stopped.
  EXPECT_FALSE(agent.hasPath());
  EXPECT_TRUE(agent.SetDestination(Vector3(8, 0, 0)));
}

TEST_F(NavigationAgent, AgentsKeepApart) {
  Floor();
  NavMeshAgent& a = Agent(Vector3(-6, 0, 0), "A");
  // The 0.1 in z keeps the two from meeting exactly in line.
  NavMeshAgent& b = Agent(Vector3(6, 0, 0.1f), "B");
  ASSERT_TRUE(a.SetDestination(Vector3(6, 0, 0)));
  ASSERT_TRUE(b.SetDestination(Vector3(-6, 0, 0)));
  float closest = Mathf::Infinity;
  // Runs a fixed number of frames instead of stopping at an arrival, so the closest distance
  // covers the whole meeting and both agents have time to finish.
  for (int frame = 0; frame < 400; ++frame) {
    StepFrames(1);
    closest = std::min(closest, HorizontalDistance(a.transform().position(), b.transform().position()));
  }
  // Head on, they pass each other without much overlap, and both get there.
  EXPECT_GT(closest, (a.radius + b.radius) * 0.8f);
  EXPECT_LT(HorizontalDistance(a.transform().position(), Vector3(6, 0, 0)), 0.3f);
  EXPECT_LT(HorizontalDistance(b.transform().position(), Vector3(-6, 0, 0)), 0.3f);
}

TEST_F(NavigationAgent, DestroyedAgentLeavesTheCrowd) {
  Floor();
  // Stands on the other agent's straight line to the target they share, so one left behind in the
  // crowd could get in its way.
  NavMeshAgent& doomed = Agent(Vector3(0, 0, 0), "Doomed");
  NavMeshAgent& other = Agent(Vector3(-4, 0, 0), "Other");
  ASSERT_TRUE(doomed.SetDestination(Vector3(4, 0, 0)));
  ASSERT_TRUE(other.SetDestination(Vector3(4, 0, 0)));
  // The reference must not be used after this. The frame that follows runs the crowd without the
  // destroyed agent.
  Destroy(&doomed.gameObject());
  StepFrames(1);
  ASSERT_TRUE(WalkUntilArrived(other));
  EXPECT_NEAR(HorizontalDistance(other.transform().position(), Vector3(4, 0, 0)), 0.0f, 0.05f);
}
