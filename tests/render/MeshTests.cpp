/*
 * Checks the primitive meshes against a table of expected sizes and volumes, then mesh creation
 * from raw data, then the bounds of a renderer in a scene. The kPrimitives table drives two
 * parameterised suites: RenderMesh runs over all of it, RenderMeshClosed only over the closed
 * shapes at its start, since volume and paired edges mean nothing for an open surface. These tests
 * read positions, normals and indices straight from the shared mesh. Only the final test needs a
 * running engine, because it moves a GameObject.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <stdexcept>
#include <tuple>

#include "engine/core/Engine.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "tests/math/MathTestSupport.h"
#include "tests/support/EngineTest.h"

namespace {

struct PrimitiveCase {
  PrimitiveType type;
  Vector3 size;  // expected bounds size (centred on the origin)
  float volume;  // expected enclosed volume within 4 %; 0 for the open surfaces
};

// Row order matters: RenderMeshClosed takes the first five rows, so a new closed shape goes before
// Plane and the 5 in that instantiation grows with it.
const PrimitiveCase kPrimitives[] = {
    {PrimitiveType::Cube, {1, 1, 1}, 1.0f},
    {PrimitiveType::Sphere, {1, 1, 1}, 4.0f / 3.0f * Mathf::PI * 0.125f},
    {PrimitiveType::Cylinder, {1, 2, 1}, Mathf::PI * 0.25f * 2.0f},
    {PrimitiveType::Capsule, {1, 2, 1}, Mathf::PI * 0.25f + 4.0f / 3.0f * Mathf::PI * 0.125f},
    // Octagonal frustum (table 0.25, girdle 0.5, height 0.4) over an octagonal pyramid (height
    // 0.6).
    {PrimitiveType::Gem,
     {1, 1, 1},
     [] {
       // Eight triangles of area sin(45°)/2 meet at the centre: 8 * 0.3536 = 2.828.
       const float octagon = 2.0f * std::sqrt(2.0f);  // area of the unit-radius octagon
       // Area scales with the radius squared, 0.25² and 0.5², giving 0.177 for the table and 0.707
       // for the girdle.
       const float table = octagon * 0.0625f, girdle = octagon * 0.25f;
       // A frustum holds h/3 * (A + B + sqrt(A * B)), here 0.165; the pyramid adds 0.141, about
       // 0.306 in total.
       return 0.4f / 3.0f * (table + girdle + std::sqrt(table * girdle)) + 0.6f / 3.0f * girdle;
     }()},
    // Open surfaces last.
    {PrimitiveType::Plane, {10, 0, 10}, 0.0f},
    {PrimitiveType::Quad, {1, 1, 0}, 0.0f},
};

// GoogleTest finds this by argument-dependent lookup and prints the type's name in failures
// instead of the raw bytes of the struct.
void PrintTo(const PrimitiveCase& c, std::ostream* os) { *os << ToString(c.type); }

class RenderMesh : public ::testing::TestWithParam<PrimitiveCase> {};
class RenderMeshClosed : public ::testing::TestWithParam<PrimitiveCase> {};

// GoogleTest needs unique test names within a suite, so a primitive type can appear in the table
// just once.
std::string CaseName(const ::testing::TestParamInfo<PrimitiveCase>& info) {
  return ToString(info.param.type);
}

using Key = std::tuple<long, long, long>;
// Positions shared by several vertices (seams, poles, hard edges) weld to one key.
Key Weld(const Vector3& p) {
  // Rounds to a grid of 0.0001: 0.49998 and 0.50003 both become 5000. Integer keys also compare
  // exactly, which the map lookup of reversed edges depends on.
  return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

}  // namespace

TEST_P(RenderMesh, TrianglesFaceTheirNormalsWhichAreUnitLength) {
  const auto mesh = Mesh::Primitive(GetParam().type);
  ASSERT_GT(mesh->triangleCount(), 0u);
  const auto& p = mesh->positions();
  const auto& n = mesh->normals();
  for (const Vector3& normal : n) EXPECT_NEAR(normal.magnitude(), 1.0f, 1e-4f);
  const auto& idx = mesh->indices();
  for (size_t t = 0; t < idx.size(); t += 3) {
    const uint32_t a = idx[t], b = idx[t + 1], c = idx[t + 2];
    // The index order sets the direction of this cross product, so comparing it with the stored
    // normals tests the winding.
    const Vector3 face = Vector3::Cross(p[b] - p[a], p[c] - p[a]);
    ASSERT_GT(face.magnitude(), 1e-7f) << "degenerate triangle " << t / 3;
    for (uint32_t v : {a, b, c}) {
      // A dot product of 0.2 lets a smooth vertex normal lean up to about 78 degrees from the flat
      // face, yet still catches a flipped triangle.
      EXPECT_GT(Vector3::Dot(face.normalized(), n[v]), 0.2f) << "triangle " << t / 3;
    }
  }
}

// Winding and normals could agree and both point inward; comparing the normals with a known
// direction rules that out.
TEST_P(RenderMesh, NormalsPointOutwardAndOpenPrimitivesFaceTheirDocumentedSide) {
  const PrimitiveCase& c = GetParam();
  const auto mesh = Mesh::Primitive(c.type);
  for (size_t i = 0; i < mesh->vertexCount(); ++i) {
    const Vector3 n = mesh->normals()[i];
    if (c.type == PrimitiveType::Plane) {
      EXPECT_TRUE(VecNear(n, Vector3::up, 1e-6f));
    } else if (c.type == PrimitiveType::Quad) {
      EXPECT_TRUE(VecNear(n, Vector3::back, 1e-6f));
    } else {
      // Every closed primitive is star-shaped around its centre.
      EXPECT_GT(Vector3::Dot(n, mesh->positions()[i]), 0.0f) << "vertex " << i;
    }
  }
}

TEST_P(RenderMeshClosed, WatertightWithConsistentWindingAndTheRightVolume) {
  const PrimitiveCase& c = GetParam();
  const auto mesh = Mesh::Primitive(c.type);
  const auto& p = mesh->positions();
  const auto& idx = mesh->indices();
  // Each directed edge appears once, and its reverse once: every edge joins two triangles that
  // agree on the orientation.
  std::map<std::pair<Key, Key>, int> directed;
  double volume = 0;
  for (size_t t = 0; t < idx.size(); t += 3) {
    const Vector3 a = p[idx[t]], b = p[idx[t + 1]], c3 = p[idx[t + 2]];
    for (auto [from, to] : {std::pair{a, b}, std::pair{b, c3}, std::pair{c3, a}}) {
      // Edges are keyed by position, not index, because vertices split at a seam have different
      // indices and their edges would look open.
      ++directed[{Weld(from), Weld(to)}];
    }
    // Signed volume of the tetrahedron from the origin to this triangle. Corners (1,0,0), (0,1,0),
    // (0,0,1) give 1/6; over a closed surface the parts outside the shape cancel.
    volume += Vector3::Dot(a, Vector3::Cross(b, c3)) / 6.0;
  }
  for (const auto& [edge, count] : directed) {
    EXPECT_EQ(count, 1) << "edge used twice in the same direction";
    auto reverse = directed.find({edge.second, edge.first});
    EXPECT_TRUE(reverse != directed.end() && reverse->second == 1) << "open or flipped edge";
  }
  // Outward winding gives a positive signed volume in this frame.
  EXPECT_NEAR(volume, c.volume, c.volume * 0.04);
}

TEST_P(RenderMesh, BoundsHaveTheDocumentedSizeAndTouchTheVertices) {
  const PrimitiveCase& c = GetParam();
  const auto mesh = Mesh::Primitive(c.type);
  EXPECT_TRUE(VecNear(mesh->bounds().center, Vector3::zero, 1e-5f));
  EXPECT_TRUE(VecNear(mesh->bounds().size(), c.size, 1e-5f));
  // Starting from inverted infinities lets the first vertex replace both corners.
  Vector3 lo = Vector3::positiveInfinity, hi = Vector3::negativeInfinity;
  for (const Vector3& v : mesh->positions()) {
    lo = Vector3::Min(lo, v);
    hi = Vector3::Max(hi, v);
  }
  EXPECT_TRUE(VecNear(mesh->bounds().min(), lo, 1e-6f));
  EXPECT_TRUE(VecNear(mesh->bounds().max(), hi, 1e-6f));
  for (const Vector2& uv : mesh->uvs()) {
    EXPECT_TRUE(uv.x >= -1e-6f && uv.x <= 1.0f + 1e-6f && uv.y >= -1e-6f && uv.y <= 1.0f + 1e-6f);
  }
}

INSTANTIATE_TEST_SUITE_P(Render, RenderMesh, ::testing::ValuesIn(kPrimitives), CaseName);
// The end pointer is exclusive, so this covers Cube to Gem and leaves out Plane and Quad.
INSTANTIATE_TEST_SUITE_P(Render, RenderMeshClosed,
                         ::testing::ValuesIn(kPrimitives, kPrimitives + 5), CaseName);

TEST(RenderMeshShared, OneSharedInstancePerPrimitiveWithDistinctIds) {
  std::set<uint64_t> ids;
  std::set<const Mesh*> meshes;
  for (const PrimitiveCase& c : kPrimitives) {
    const auto first = Mesh::Primitive(c.type);
    EXPECT_EQ(first, Mesh::Primitive(c.type));
    EXPECT_EQ(first->name(), ToString(c.type));
    ids.insert(first->id());
    meshes.insert(first.get());
  }
  // A set drops duplicates, so a full count proves that no two primitives share an id or an
  // instance.
  EXPECT_EQ(ids.size(), std::size(kPrimitives));
  EXPECT_EQ(meshes.size(), std::size(kPrimitives));
}

TEST(RenderMeshShared, CreateRejectsDataARendererWouldReadPastTheEndOf) {
  const MeshData good{{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}},
                      {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}},
                      {{0, 0}, {0, 1}, {1, 0}},
                      {0, 1, 2}};
  const auto mesh = Mesh::Create("tri", good);
  EXPECT_EQ(mesh->triangleCount(), 1u);
  EXPECT_TRUE(VecNear(mesh->bounds().size(), Vector3(1, 1, 0), 1e-6f));

  MeshData badIndex = good;
  // Three vertices allow indices 0 to 2, so 3 is the first one out of range. Each bad copy breaks
  // a single rule, which leaves one possible cause for its exception.
  badIndex.indices = {0, 1, 3};
  MeshData partialTriangle = good;
  partialTriangle.indices = {0, 1};
  MeshData missingNormal = good;
  missingNormal.normals.pop_back();
  MeshData missingUv = good;
  missingUv.uvs.pop_back();
  for (const MeshData& bad : {badIndex, partialTriangle, missingNormal, missingUv}) {
    EXPECT_THROW(Mesh::Create("bad", bad), std::invalid_argument);
  }
}

class RenderMeshBounds : public EngineTest {};

TEST_F(RenderMeshBounds, RendererBoundsFollowTheTransform) {
  GameObject& go = engine().CreateObject("Box");
  auto& renderer = go.AddComponent<MeshRenderer>(PrimitiveType::Cube);
  go.transform().SetPosition({3, -1, 2});
  go.transform().SetLocalScale({2, 1, 4});
  // Read without stepping a frame, so a transform change has to show in the bounds at once.
  Bounds b = renderer.bounds();
  EXPECT_TRUE(VecNear(b.center, {3, -1, 2}, 1e-5f));
  EXPECT_TRUE(VecNear(b.size(), {2, 1, 4}, 1e-5f));

  // A quarter turn about Y swaps the footprint; an eighth turn widens it to the diagonal.
  go.transform().SetRotation(Quaternion::Euler(0, 90, 0));
  EXPECT_TRUE(VecNear(renderer.bounds().size(), {4, 1, 2}, 1e-4f));
  go.transform().SetRotation(Quaternion::Euler(0, 45, 0));
  // The box stays axis-aligned, so its width is 2 * cos 45° + 4 * sin 45°, about 4.243, and its
  // depth is the same.
  const float diagonal = (2.0f + 4.0f) * std::sqrt(0.5f);
  EXPECT_TRUE(VecNear(renderer.bounds().size(), {diagonal, 1, diagonal}, 1e-4f));

  // Without a mesh the bounds shrink to a point at the object's position, not at the origin.
  renderer.SetMesh(nullptr);
  EXPECT_TRUE(VecNear(renderer.bounds().size(), Vector3::zero, 1e-6f));
  EXPECT_TRUE(VecNear(renderer.bounds().center, {3, -1, 2}, 1e-5f));
}
