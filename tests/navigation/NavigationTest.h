#pragma once
// Fixture for the navigation tests that run the engine: ground boxes on their own layer, a surface
// that builds the mesh from them, agents and obstacles.

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "tests/support/EngineTest.h"

class NavigationTest : public EngineTest {
 protected:
  static constexpr int kGroundLayer = 8;

  // A static box collider on the ground layer.
  BoxCollider& GroundBox(const Vector3& center, const Vector3& size, const std::string& name = "Ground",
                         Transform* parent = nullptr) {
    GameObject& go = engine().CreateObject(name, parent);
    go.SetLayer(kGroundLayer);
    go.transform().SetPosition(center);
    BoxCollider& box = go.AddComponent<BoxCollider>();
    box.SetSize(size);
    return box;
  }

  // A side x side floor whose top is at y = 0.
  BoxCollider& FloorBox(float side = 20.0f) { return GroundBox(Vector3(0, -0.5f, 0), Vector3(side, 1, side)); }

  NavMeshSurface& Surface() {
    NavMeshSurface& surface = engine().CreateObject("NavMesh").AddComponent<NavMeshSurface>();
    surface.layerMask = 1 << kGroundLayer;
    return surface;
  }

  // A floor and a surface with its mesh built.
  NavMeshSurface& Floor(float side = 20.0f) {
    FloorBox(side);
    NavMeshSurface& surface = Surface();
    EXPECT_TRUE(surface.BuildNavMesh());
    return surface;
  }

  NavMeshObstacle& Obstacle(const Vector3& center, const Vector3& size) {
    GameObject& go = engine().CreateObject("Obstacle");
    go.transform().SetPosition(center);
    NavMeshObstacle& obstacle = go.AddComponent<NavMeshObstacle>();
    obstacle.size = size;
    return obstacle;
  }

  NavMeshAgent& Agent(const Vector3& position, const std::string& name = "Agent") {
    GameObject& go = engine().CreateObject(name);
    go.transform().SetPosition(position);
    return go.AddComponent<NavMeshAgent>();
  }

  // Steps until the agent has no path left; false when that takes longer than maxSeconds.
  bool WalkUntilArrived(NavMeshAgent& agent, float maxSeconds = 20.0f) {
    return test().StepUntil([&] { return !agent.hasPath(); }, maxSeconds);
  }

  // Whether the mesh has a point within `reach` (horizontally, and one unit vertically) of `point`.
  bool Walkable(const Vector3& point, float reach = 0.1f) {
    NavMeshQuery* query = engine().System<NavigationSystem>().query();
    NavMeshPoint hit;
    return query && query->SamplePosition(point, Vector3(reach, 1.0f, reach), hit);
  }

  size_t LogCount(std::string_view part) {
    size_t n = 0;
    for (const auto& entry : logCapture().entries()) n += entry.text.find(part) != std::string::npos;
    return n;
  }
};

// Suites of this fixture.
class NavigationBuild : public NavigationTest {};
