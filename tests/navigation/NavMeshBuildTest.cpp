// The voxel build on raw triangles and the queries on its result.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshQuery.h"
#include "tests/navigation/NavTestGeometry.h"
#include "tests/navigation/NavigationTest.h"

using namespace navtest;

namespace {

// Feeds triangles and cut-outs to the voxel builder and probes the mesh that comes back. Tests
// fill a NavMeshGeometry, build it, check the result for null and then ask a NavMeshQuery for
// nearest points and paths. Expected values follow from the shapes: mesh edges lie an agent radius
// inside the geometry, with a tolerance of about one voxel. Tests of refused input call
// BuildNavMeshData directly, since they also need the problem text.
const Vector3 kNear(0.3f, 0.3f, 0.3f);
// As narrow as kNear in x and z but with a long reach in y, so a miss means that there is no mesh
// at that spot, not just at that height.
const Vector3 kTall(0.3f, 5.0f, 0.3f);

}  // namespace

TEST_F(NavigationBuild, FloorGivesMeshShrunkByAgentRadius) {
  NavMeshGeometry geometry;
  AddFloor(geometry, 20.0f);
  const auto data = Build(geometry);
  ASSERT_NE(data, nullptr);
  EXPECT_GT(data->polygonCount(), 0);

  // Walkable up to the radius (and less than a voxel more) from every edge, at the floor's top.
  const float cell = NavMeshBuildSettings{}.cellSize;
  // The floor spans -10 to 10, and a radius of 0.5 leaves 9.5. Negating the two minimum edges lets
  // one pair of limits serve all four sides.
  const Bounds b = data->bounds();
  for (float edge : {-b.min().x, b.max().x, -b.min().z, b.max().z}) {
    EXPECT_LE(edge, 9.5f + 1e-4f);
    EXPECT_GE(edge, 9.5f - cell);
  }
  EXPECT_NEAR(b.min().y, 0.0f, 1e-4f);
  EXPECT_NEAR(b.max().y, 0.0f, 1e-4f);

  NavMeshQuery query(*data);
  NavMeshPoint hit;
  // The sample lies 0.4 above the floor. The hit keeps x and z and drops to the surface.
  ASSERT_TRUE(query.SamplePosition(Vector3(3.0f, 0.4f, -2.0f), Vector3(0.5f, 1.0f, 0.5f), hit));
  EXPECT_NEAR(hit.position.x, 3.0f, 1e-3f);
  EXPECT_NEAR(hit.position.y, 0.0f, 1e-3f);
  EXPECT_NEAR(hit.position.z, -2.0f, 1e-3f);
  // Nothing under the edge strip the radius keeps agents out of, nor beside the floor.
  EXPECT_FALSE(query.SamplePosition(Vector3(9.9f, 0.0f, 0.0f), Vector3(0.2f, 1.0f, 0.2f), hit));
  EXPECT_FALSE(query.SamplePosition(Vector3(15.0f, 0.0f, 0.0f), kTall, hit));

  // Corner to corner over 16 by 16 units, about 22.63. A longer result would mean that the path
  // bends on an empty floor.
  const NavMeshPath path = query.CalculatePath(Vector3(-8, 0, -8), Vector3(8, 0, 8), kNear);
  EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
  EXPECT_NEAR(path.length(), std::sqrt(2.0f) * 16.0f, 0.05f);
}

// Unit blocks side by side make one seamless floor: their touching side faces leave no seams.
TEST_F(NavigationBuild, FloorOfUnitBlocksIsOneWalkableArea) {
  NavMeshGeometry geometry;
  // A hundred blocks covering -5 to 5 both ways, with their tops at y = 0.
  for (int x = -5; x < 5; ++x) {
    for (int z = -5; z < 5; ++z) {
      geometry.AddBox(Pose(Vector3(x + 0.5f, -0.5f, z + 0.5f)), Vector3::zero, Vector3::one);
    }
  }
  const auto data = Build(geometry);
  ASSERT_NE(data, nullptr);
  // If touching sides counted as walls, each block would shrink by the radius and the path would
  // break up. The straight length of about 11.31 rules out detours too.
  const NavMeshPath path = NavMeshQuery(*data).CalculatePath(Vector3(-4, 0, -4), Vector3(4, 0, 4), kNear);
  EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
  EXPECT_NEAR(path.length(), std::sqrt(2.0f) * 8.0f, 0.05f);
  for (const Vector3& corner : path.corners) EXPECT_NEAR(corner.y, 0.0f, 1e-3f);
}

// Whatever way a box is turned, mirrored or flattened, its top face comes out walkable.
TEST_F(NavigationBuild, BoxTopIsWalkableUnderAnyPose) {
  struct Case {
    const char* name;
    Quaternion rotation;
    Vector3 scale;
    Vector3 size;
  };
  // Each pose leaves a top of 10 by 10: rolling (1, 10, 10) by 90 degrees about z stands the short
  // side upright, and (2, 2, 2) scaled by (5, 0.5, 5) becomes (10, 1, 10). Mirroring reverses the
  // winding of triangles, which would turn the top into an underside if AddBox didn't allow for
  // it.
  const Case cases[] = {
      {"plain", Quaternion::identity, Vector3::one, Vector3(10, 1, 10)},
      {"upside down", Quaternion::Euler(180, 0, 0), Vector3::one, Vector3(10, 1, 10)},
      {"rolled onto its side", Quaternion::Euler(0, 0, 90), Vector3::one, Vector3(1, 10, 10)},
      {"turned about y", Quaternion::Euler(0, 37, 0), Vector3::one, Vector3(10, 1, 10)},
      {"mirrored in y", Quaternion::identity, Vector3(1, -1, 1), Vector3(10, 1, 10)},
      {"mirrored in x", Quaternion::identity, Vector3(-1, 1, 1), Vector3(10, 1, 10)},
      {"scaled", Quaternion::identity, Vector3(5, 0.5f, 5), Vector3(2, 2, 2)},
      {"flat", Quaternion::identity, Vector3::one, Vector3(10, 0, 10)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NavMeshGeometry geometry;
    geometry.AddBox(Pose(Vector3(0, 2.0f, 0), c.rotation, c.scale), Vector3::zero, c.size);
    // Taken from the geometry because the height differs by case: 2.5 for the plain box, 2.0 for
    // the flat one.
    const float top = geometry.bounds().max().y;
    const auto data = Build(geometry);
    ASSERT_NE(data, nullptr);
    NavMeshQuery query(*data);
    NavMeshPoint hit;
    ASSERT_TRUE(query.SamplePosition(Vector3(0, top, 0), kNear, hit));
    EXPECT_NEAR(hit.position.y, top, 0.051f);  // half a cell height
  }
}

// Recast walks on faces whose normal (v1 - v0) x (v2 - v0) points up; a face given the other way round
// is the underside of something.
TEST_F(NavigationBuild, OnlyUpwardFacingTrianglesAreWalkable) {
  const Vector3 a(-5, 0, -5), b(-5, 0, 5), c(5, 0, 5), d(5, 0, -5);
  NavMeshGeometry up;
  up.AddTriangle(a, b, c);
  up.AddTriangle(a, c, d);
  // Confirms the winding by hand: (0, 0, 10) x (10, 0, 10) has y = 100, so the first set does face
  // up.
  ASSERT_GT(Vector3::Cross(b - a, c - a).y, 0.0f);
  EXPECT_NE(Build(up), nullptr);

  NavMeshGeometry down;
  // The same corners with the last two swapped in each triangle, which turns both normals down.
  down.AddTriangle(a, c, b);
  down.AddTriangle(a, d, c);
  const NavMeshBuildResult result = BuildNavMeshData(down, {}, {});
  EXPECT_EQ(result.data, nullptr);
  EXPECT_EQ(result.problem, "nothing walkable");
}

TEST_F(NavigationBuild, SlopeLimitDecidesWalkable) {
  struct Case {
    float degrees;
    bool walkable;
  };
  // The cases bracket the default slope limit, which lies between 40 and 50 degrees.
  for (const Case c : {Case{20.0f, true}, Case{40.0f, true}, Case{50.0f, false}, Case{70.0f, false}}) {
    SCOPED_TRACE(c.degrees);
    NavMeshGeometry geometry;
    // The plate has to stay thin. Tilted by 50 degrees, its edge face slopes at only 40 and would
    // pass the limit, but a strip 0.2 wide vanishes once the agent radius is taken off.
    geometry.AddBox(Pose(Vector3::zero, Quaternion::Euler(c.degrees, 0, 0)), Vector3::zero, Vector3(8, 0.2f, 8));
    EXPECT_EQ(Build(geometry) != nullptr, c.walkable);
  }
}

TEST_F(NavigationBuild, StepsUpToMaxClimbConnectFloors) {
  struct Case {
    float step;
    NavMeshPathStatus status;
  };
  // The default climb lies between 0.3 and 0.6. A higher step still gives a mesh, but one in two
  // unconnected parts.
  for (const Case c : {Case{0.0f, NavMeshPathStatus::Complete}, Case{0.3f, NavMeshPathStatus::Complete},
                       Case{0.6f, NavMeshPathStatus::Partial}, Case{1.0f, NavMeshPathStatus::Partial}}) {
    SCOPED_TRACE(c.step);
    NavMeshGeometry geometry;
    // The boxes meet at x = 0. Their tops are at y = 0 and y = c.step.
    geometry.AddBox(Pose(Vector3(-3, -0.5f, 0)), Vector3::zero, Vector3(6, 1, 6));
    geometry.AddBox(Pose(Vector3(3, c.step - 0.5f, 0)), Vector3::zero, Vector3(6, 1, 6));
    const auto data = Build(geometry);
    ASSERT_NE(data, nullptr);
    // The target is raised with the step because kNear reaches only 0.3 in y. At y = 0 the search
    // would miss a floor 1.0 higher.
    const NavMeshPath path = NavMeshQuery(*data).CalculatePath(Vector3(-4, 0, 0), Vector3(4, c.step, 0), kNear);
    EXPECT_EQ(path.status, c.status);
    if (c.status == NavMeshPathStatus::Partial) {
      // Ends at the edge of the lower floor, short of the step by about the agent radius.
      ASSERT_FALSE(path.corners.empty());
      EXPECT_NEAR(path.corners.back().x, -0.5f, 0.35f);
    }
  }
}

TEST_F(NavigationBuild, CutoutIsAvoidedByAgentRadius) {
  NavMeshGeometry geometry;
  AddFloor(geometry, 20.0f);
  // Centre and size, so the box covers x from -1 to 1 and z from -3 to 3, and stands on the floor.
  const Bounds box(Vector3(0, 1, 0), Vector3(2, 2, 6));
  const auto data = Build(geometry, {NavMeshCutout::FromBox(Pose(box.center), Vector3::zero, box.size())});
  ASSERT_NE(data, nullptr);
  NavMeshQuery query(*data);

  // The nearest walkable point to the box's middle lies a radius outside it.
  NavMeshPoint hit;
  ASSERT_TRUE(query.SamplePosition(Vector3(0.2f, 0, 0), Vector3(3, 1, 3), hit));
  // The box's side at 1 plus the radius of 0.5, less one cell for rounding. The absolute value
  // accepts a hit on either side.
  EXPECT_GE(std::fabs(hit.position.x), 1.5f - NavMeshBuildSettings{}.cellSize);

  const NavMeshPath path = query.CalculatePath(Vector3(-5, 0, 0), Vector3(5, 0, 0), kNear);
  ASSERT_EQ(path.status, NavMeshPathStatus::Complete);
  // The straight line would be 10 long. Rounding the box's end near z = 3.5 takes about 12.9.
  EXPECT_GT(path.length(), 10.5f);
  // Expand adds to the whole size, so 0.8 is 0.4 on each side. The path must stay out of x within
  // 1.4 and z within 3.4.
  Bounds expanded = box;
  expanded.Expand(Vector3(0.8f, 0, 0.8f));  // the radius, less a little for voxel rounding
  EXPECT_FALSE(PathCrossesXZ(path.corners, expanded));
}

// A cut-out removes floors from which a standing agent would reach into it, and only those.
TEST_F(NavigationBuild, CutoutHeightDecidesWhichFloorsItRemoves) {
  struct Case {
    const char* name;
    float bottom, top;
    bool cuts;
  };
  // The floor's top is at y = 0. A cut-out counts when its top is above the floor and its bottom
  // is below the agent's head: a bottom at 1.5 still cuts, one at 2.5 doesn't.
  const Case cases[] = {
      {"standing on the floor", 0.0f, 2.0f, true},
      {"hanging lower than the agent's height", 1.5f, 3.0f, true},
      {"sunk into the floor", -0.5f, 0.5f, true},
      {"above the agent's head", 2.5f, 4.0f, false},
      {"under the floor", -3.0f, -1.5f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NavMeshGeometry geometry;
    AddFloor(geometry, 12.0f);
    const Vector3 size(4, c.top - c.bottom, 4);
    const NavMeshCutout cutout =
        NavMeshCutout::FromBox(Pose(Vector3(0, (c.top + c.bottom) * 0.5f, 0)), Vector3::zero, size);
    const auto data = Build(geometry, {cutout});
    ASSERT_NE(data, nullptr);
    NavMeshPoint hit;
    // Finding nothing means that the floor was cut. The reach of 0.3 stays well inside the 4 by 4
    // cut-out, so the floor around it can't be hit instead.
    EXPECT_EQ(!NavMeshQuery(*data).SamplePosition(Vector3::zero, Vector3(0.3f, 1, 0.3f), hit), c.cuts);
  }
}

TEST_F(NavigationBuild, TurnedCutoutUsesItsFootprint) {
  NavMeshGeometry geometry;
  AddFloor(geometry, 20.0f);
  // A long thin wall turned 45 degrees about y: its ends lie on the diagonal.
  const auto data = Build(geometry, {NavMeshCutout::FromBox(Pose(Vector3(0, 1, 0), Quaternion::Euler(0, 45, 0)),
                                                            Vector3::zero, Vector3(0.5f, 2, 10))});
  ASSERT_NE(data, nullptr);
  NavMeshQuery query(*data);
  NavMeshPoint hit;
  // The point is about 3.5 units from the centre, within the wall's half length of 5. A box around
  // the turned wall, aligned to the axes, would also cover the other diagonal, so the hit expected
  // there proves that the turned outline is used.
  EXPECT_FALSE(query.SamplePosition(Vector3(2.5f, 0, 2.5f), Vector3(0.1f, 1, 0.1f), hit));
  EXPECT_FALSE(query.SamplePosition(Vector3(-2.5f, 0, -2.5f), Vector3(0.1f, 1, 0.1f), hit));
  // The other diagonal is clear.
  EXPECT_TRUE(query.SamplePosition(Vector3(2.5f, 0, -2.5f), Vector3(0.1f, 1, 0.1f), hit));
}

TEST_F(NavigationBuild, CapsuleAndSphereTopsAreWalkable) {
  NavMeshGeometry capsule;
  capsule.AddCapsule(Pose(Vector3(0, 0, 0)), Vector3::zero, 2.0f, 12.0f, 0);  // lying along x
  const auto capsuleData = Build(capsule);
  ASSERT_NE(capsuleData, nullptr);
  NavMeshPoint hit;
  // Walkable along the ridge (the mesh is flatter than the round top), nowhere underneath.
  ASSERT_TRUE(NavMeshQuery(*capsuleData).SamplePosition(Vector3(0, 2, 0), Vector3(0.3f, 1, 0.3f), hit));
  EXPECT_GT(hit.position.y, 1.4f);
  EXPECT_LT(hit.position.y, 2.05f);
  // The sides grow too steep well before the capsule's middle: at 45 degrees the surface is at
  // about 1.41. Mesh below 1 would mean that steep or downward faces were accepted.
  EXPECT_GT(capsuleData->bounds().min().y, 1.0f);

  NavMeshGeometry sphere;
  // The scale of 2 doubles the radius of 4, which puts the top at y = 8.
  sphere.AddSphere(Pose(Vector3(0, 0, 0), Quaternion::identity, Vector3(2, 2, 2)), Vector3::zero, 4.0f);
  const auto sphereData = Build(sphere);
  ASSERT_NE(sphereData, nullptr);
  ASSERT_TRUE(NavMeshQuery(*sphereData).SamplePosition(Vector3(0, 8, 0), Vector3(0.3f, 1, 0.3f), hit));
  EXPECT_NEAR(hit.position.y, 8.0f, 0.3f);
}

TEST_F(NavigationBuild, RefusesWhatItCannotBuild) {
  NavMeshGeometry floor;
  AddFloor(floor, 10.0f);
  struct Case {
    const char* name;
    NavMeshBuildSettings settings;
    const NavMeshGeometry* geometry;
  };
  NavMeshGeometry none;
  NavMeshGeometry huge;
  AddFloor(huge, 100000.0f);
  NavMeshGeometry tall;  // 8192 cell heights from bottom to top
  AddFloor(tall, 4.0f);
  tall.AddBox(Pose(Vector3(0, 820, 0)), Vector3::zero, Vector3(4, 1, 4));
  // Has a good floor as well, so a single bad vertex is enough to refuse the whole build.
  NavMeshGeometry broken;
  AddFloor(broken, 4.0f);
  broken.AddTriangle(Vector3(0, std::nanf(""), 0), Vector3(1, 0, 0), Vector3(0, 0, 1));
  // Starts from the default settings and changes one field, so a refusal can be traced to that
  // field.
  auto with = [](auto change) {
    NavMeshBuildSettings s;
    change(s);
    return s;
  };
  // Bad settings are paired with a good floor and bad geometry with default settings, so each case
  // has one thing wrong. The table keeps pointers, so the geometries have to outlive it.
  const Case cases[] = {
      {"no geometry", {}, &none},
      {"zero cell size", with([](auto& s) { s.cellSize = 0; }), &floor},
      {"negative cell height", with([](auto& s) { s.cellHeight = -0.1f; }), &floor},
      {"not-a-number radius", with([](auto& s) { s.agentRadius = std::nanf(""); }), &floor},
      {"vertical slope", with([](auto& s) { s.agentMaxSlope = 90; }), &floor},
      {"radius of hundreds of cells", with([](auto& s) { s.agentRadius = 50; }), &floor},
      {"more cells than one mesh holds", {}, &huge},
      {"taller than one mesh holds", {}, &tall},
      {"not-a-number vertex", {}, &broken},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const NavMeshBuildResult result = BuildNavMeshData(*c.geometry, {}, c.settings);
    EXPECT_EQ(result.data, nullptr);
    // Asks for some reason but leaves its wording open.
    EXPECT_FALSE(result.problem.empty());
  }
}

TEST_F(NavigationBuild, CutoutWithNonFiniteCornersIsIgnored) {
  NavMeshGeometry geometry;
  AddFloor(geometry, 10.0f);
  NavMeshCutout broken = NavMeshCutout::FromBox(Pose(Vector3(0, 1, 0)), Vector3::zero, Vector3(2, 2, 2));
  // One coordinate of one corner is enough to drop the cut-out. The build goes on, whereas a bad
  // vertex in the geometry makes it fail.
  broken.footprint[0].x = std::nanf("");
  const auto data = Build(geometry, {broken});
  ASSERT_NE(data, nullptr);
  NavMeshPoint hit;
  // The intact box would have covered this point, so a hit shows that the cut-out was skipped
  // entirely.
  EXPECT_TRUE(NavMeshQuery(*data).SamplePosition(Vector3::zero, Vector3(0.1f, 1, 0.1f), hit));
}
