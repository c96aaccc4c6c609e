/*
 * Checks the 3D box and the 2D rectangle: their corners, containment, overlap, growth and
 * distance. The two treat edges differently, which callers have to know: Bounds includes its whole
 * surface and counts touching as intersecting, while Rect leaves out its maximum edges and needs
 * shared area to overlap. A tolerance of 0 asks for an exact result.
 */
#include <gtest/gtest.h>

#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "tests/math/MathTestSupport.h"

namespace {

TEST(MathBounds, CentreAndSizeGiveCorners) {
  // The second argument is the full size, so the extents are half of it: 1 - 1 = 0 and 1 + 1 = 2
  // on x.
  const Bounds b(Vector3(1, 2, 3), Vector3(2, 4, 6));
  EXPECT_TRUE(VecNear(b.extents, Vector3(1, 2, 3), 0));
  EXPECT_TRUE(VecNear(b.size(), Vector3(2, 4, 6), 0));
  EXPECT_TRUE(VecNear(b.min(), Vector3(0, 0, 0), 0));
  EXPECT_TRUE(VecNear(b.max(), Vector3(2, 4, 6), 0));
  Bounds m;
  // On z, -1 to 5 gives centre 2 and extent 3.
  m.SetMinMax(Vector3(-1, -1, -1), Vector3(3, 1, 5));
  EXPECT_TRUE(VecNear(m.center, Vector3(1, 0, 2), 0));
  EXPECT_TRUE(VecNear(m.extents, Vector3(2, 1, 3), 0));
}

TEST(MathBounds, ContainsAndIntersectsIncludeTheSurface) {
  const Bounds b(Vector3::zero, Vector3(2, 2, 2));
  EXPECT_TRUE(b.Contains(Vector3(1, 1, 1)));
  EXPECT_TRUE(b.Contains(Vector3(0, -1, 0.5f)));
  EXPECT_FALSE(b.Contains(Vector3(0, 1.001f, 0)));
  EXPECT_TRUE(b.Intersects(Bounds(Vector3(2, 0, 0), Vector3(2, 2, 2))));   // faces touch
  // This box begins at x = 1.1, just past the face at 1.
  EXPECT_FALSE(b.Intersects(Bounds(Vector3(2.1f, 0, 0), Vector3(2, 2, 2))));
  EXPECT_TRUE(b.Intersects(Bounds(Vector3(0.5f, 0.5f, 0.5f), Vector3(0.1f, 0.1f, 0.1f))));  // inside
  EXPECT_FALSE(b.Intersects(Bounds(Vector3(0, 0, 5), Vector3(2, 2, 2))));
}

TEST(MathBounds, EncapsulateAndExpandGrow) {
  Bounds b(Vector3::zero, Vector3(2, 2, 2));
  // Only the maximum x moves, from 1 to 3; the opposite face stays, so the centre shifts.
  b.Encapsulate(Vector3(3, 0, 0));
  EXPECT_TRUE(VecNear(b.min(), Vector3(-1, -1, -1), 1e-6f));
  EXPECT_TRUE(VecNear(b.max(), Vector3(3, 1, 1), 1e-6f));
  b.Encapsulate(Vector3(0, 0, 0));  // already inside: unchanged
  EXPECT_TRUE(VecNear(b.max(), Vector3(3, 1, 1), 1e-6f));
  // Centre -5 with size 2 reaches from -6 to -4 on z, which pulls the minimum down to -6.
  b.Encapsulate(Bounds(Vector3(0, 0, -5), Vector3(1, 1, 2)));
  EXPECT_TRUE(VecNear(b.min(), Vector3(-1, -1, -6), 1e-6f));
  // The amount is added to the full size, so a face moves by half of it: maximum x goes from 3 to
  // 4 and minimum z from -6 to -7.
  b.Expand(2.0f);
  EXPECT_TRUE(VecNear(b.min(), Vector3(-2, -2, -7), 1e-6f));
  EXPECT_TRUE(VecNear(b.max(), Vector3(4, 2, 2), 1e-6f));
  b.Expand(Vector3(0, 2, 0));
  EXPECT_TRUE(VecNear(b.size(), Vector3(6, 6, 9), 1e-6f));
}

TEST(MathBounds, ClosestPointAndDistance) {
  const Bounds b(Vector3::zero, Vector3(2, 2, 2));
  EXPECT_TRUE(VecNear(b.ClosestPoint(Vector3(0.5f, 0.2f, -0.3f)), Vector3(0.5f, 0.2f, -0.3f), 0));
  // The axes are clamped separately: 5 becomes 1, 0.5 stays and -3 becomes -1.
  EXPECT_TRUE(VecNear(b.ClosestPoint(Vector3(5, 0.5f, -3)), Vector3(1, 0.5f, -1), 0));
  EXPECT_EQ(b.SqrDistance(Vector3(0.5f, 0, 0)), 0.0f);
  // The nearest point is (1, 1, 0), so the offsets are 3 and 4 and the squared distance is 25.
  EXPECT_NEAR(b.SqrDistance(Vector3(4, 5, 0)), 9.0f + 16.0f, 1e-5f);
}

TEST(MathBounds, RectEdgesAndContainment) {
  const Rect r(10, 20, 30, 40);
  EXPECT_EQ(r.xMin(), 10.0f);
  EXPECT_EQ(r.yMin(), 20.0f);
  EXPECT_EQ(r.xMax(), 40.0f);
  EXPECT_EQ(r.yMax(), 60.0f);
  EXPECT_TRUE(r.center() == Vector2(25, 40));
  EXPECT_TRUE(r.size() == Vector2(30, 40));
  EXPECT_TRUE(r.position() == Vector2(10, 20));
  EXPECT_TRUE(r.Contains(Vector2(10, 20)));    // min edge is inside
  EXPECT_FALSE(r.Contains(Vector2(40, 30)));   // max edge is outside
  EXPECT_FALSE(r.Contains(Vector2(20, 60)));
  EXPECT_TRUE(r.Contains(Vector2(39.99f, 59.99f)));
  EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 8), Rect(1, 2, 3, 6));
  Rect moved = r;
  // Moving the centre keeps the size: half of 30 by 40 puts the minimum at (-15, -20).
  moved.SetCenter(Vector2::zero);
  EXPECT_TRUE(moved.min() == Vector2(-15, -20));
}

TEST(MathBounds, RectOverlapNeedsSharedArea) {
  const Rect r(0, 0, 10, 10);
  EXPECT_TRUE(r.Overlaps(Rect(5, 5, 10, 10)));
  EXPECT_TRUE(r.Overlaps(Rect(2, 2, 1, 1)));
  EXPECT_FALSE(r.Overlaps(Rect(10, 0, 5, 5)));  // edges touch only
  EXPECT_FALSE(r.Overlaps(Rect(0, -6, 5, 5)));
  // A rect with negative size covers the same area as its normalised form.
  EXPECT_TRUE(Rect(10, 10, -10, -10).Contains(Vector2(5, 5)));
  // Starting at 12 with size -4, this covers 8 to 12 and shares 8 to 10 with r.
  EXPECT_TRUE(r.Overlaps(Rect(12, 12, -4, -4)));
}

}  // namespace
