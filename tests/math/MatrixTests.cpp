/*
 * Pins down the conventions of Matrix4x4: storage by columns, column vectors multiplied on the
 * right, and a camera that looks along +Z. Expected values come either from hand-set numbers or
 * from doing the same transform another way, for instance with a quaternion and vectors. The later
 * tests chain the pieces as a renderer would: a camera pose is inverted into a view matrix, and
 * its output goes through a projection with a divide by w.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Matrix4x4.h"
#include "tests/math/MathTestSupport.h"

namespace {

::testing::AssertionResult MatrixNear(const Matrix4x4& actual, const Matrix4x4& expected, float tol) {
  // The tolerance is absolute and applies to one element at a time. The reported index is the
  // storage slot: 13 means row 1 of column 3.
  for (int i = 0; i < 16; ++i) {
    if (std::fabs(actual.m[i] - expected.m[i]) > tol) {
      return ::testing::AssertionFailure() << "element " << i << ": " << actual.m[i] << " vs "
                                           << expected.m[i];
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(MathMatrix, StorageIsColumnMajor) {
  const Matrix4x4 t = Matrix4x4::Translate(Vector3(1, 2, 3));
  // Slot = row + 4 * column, so the translation in column 3 fills slots 12 to 14. Code that hands
  // m to another API depends on this order.
  EXPECT_EQ(t.m[12], 1.0f);
  EXPECT_EQ(t.m[13], 2.0f);
  EXPECT_EQ(t.m[14], 3.0f);
  // The call operator takes row first, then column, the reverse of how the slots run.
  EXPECT_EQ(t(0, 3), 1.0f);
  EXPECT_EQ(t(2, 3), 3.0f);
  EXPECT_TRUE(t.GetColumn(3) == Vector4(1, 2, 3, 1));
  EXPECT_TRUE(t.GetRow(0) == Vector4(1, 0, 0, 1));
  Matrix4x4 s = Matrix4x4::identity;
  s.SetColumn(1, Vector4(5, 6, 7, 8));
  EXPECT_EQ(s(2, 1), 7.0f);
  EXPECT_TRUE(s.transpose().GetRow(1) == Vector4(5, 6, 7, 8));
  // Column 1 of the transpose is row 1 of s, where only the 6 on the diagonal is non-zero.
  EXPECT_TRUE(s.transpose().GetColumn(1) == Vector4(0, 6, 0, 0));
  EXPECT_TRUE(s.transpose().transpose() == s);
  EXPECT_EQ(s.transpose()(1, 2), 7.0f);
}

TEST(MathMatrix, TrsScalesThenRotatesThenMoves) {
  const Vector3 position(4, -2, 7);
  const Quaternion rotation = Quaternion::Euler(20, 50, -10);
  const Vector3 scale(2, 3, 0.5f);
  const Matrix4x4 trs = Matrix4x4::TRS(position, rotation, scale);
  const Vector3 p(1, -1, 2);
  // Scaling p gives (2, -3, 1). Only then is it rotated and moved; with unequal scale factors,
  // rotating first would give another point.
  const Vector3 expected = position + rotation * Vector3::Scale(scale, p);
  EXPECT_TRUE(VecNear(trs.MultiplyPoint3x4(p), expected, 1e-5f));
  EXPECT_TRUE(VecNear(trs.MultiplyPoint(p), expected, 1e-5f));
  // Directions ignore the translation, so position is absent from this expectation.
  EXPECT_TRUE(VecNear(trs.MultiplyVector(p), rotation * Vector3::Scale(scale, p), 1e-5f));
  // The rightmost factor acts first, so the product reads in the reverse of the order of
  // application.
  const Matrix4x4 composed = Matrix4x4::Translate(position) * Matrix4x4::Rotate(rotation) *
                             Matrix4x4::Scale(scale);
  EXPECT_TRUE(MatrixNear(composed, trs, 1e-5f));
  EXPECT_TRUE(Matrix4x4::identity * trs == trs);
  // The w of 1 is what brings the translation column into the product.
  EXPECT_TRUE(VecNear((trs * Vector4(p, 1.0f)).xyz(), expected, 1e-5f));
}

TEST(MathMatrix, InverseUndoesTheMatrix) {
  Matrix4x4 general;
  // Values are in storage order, four to a column, so the bottom row is 0.1, 0.2, -0.3, 1. An
  // inverse that assumes a bottom row of 0, 0, 0, 1 fails on it.
  const float values[16] = {2, 0.5f, -1, 0.1f, 0, 3, 1, 0.2f, 1, -2, 4, -0.3f, 5, 1, -2, 1};
  for (int i = 0; i < 16; ++i) general.m[i] = values[i];
  const Matrix4x4 matrices[] = {
      Matrix4x4::TRS(Vector3(4, -2, 7), Quaternion::Euler(20, 50, -10), Vector3(2, 3, 0.5f)),
      Matrix4x4::Perspective(60, 0.5625f, 0.3f, 100),
      general,
  };
  for (const Matrix4x4& m : matrices) {
    // Both orders are checked because matrix multiplication does not commute.
    EXPECT_TRUE(MatrixNear(m.inverse() * m, Matrix4x4::identity, 1e-4f));
    EXPECT_TRUE(MatrixNear(m * m.inverse(), Matrix4x4::identity, 1e-4f));
  }
  EXPECT_NEAR(Matrix4x4::Scale(Vector3(2, 3, 4)).determinant(), 24.0f, 1e-5f);
}

TEST(MathMatrix, SingularInverseIsZero) {
  // A zero scale on y makes the determinant 0. Dividing by it would spread infinities and NaN, so
  // callers get the zero matrix and can test for that.
  EXPECT_TRUE(Matrix4x4::Scale(Vector3(1, 0, 1)).inverse() == Matrix4x4::zero);
  EXPECT_TRUE(Matrix4x4::zero.inverse() == Matrix4x4::zero);
}

TEST(MathMatrix, PerspectiveMapsDepthRangeToClipCube) {
  const float fov = 60.0f, aspect = 1.5f, zNear = 0.5f, zFar = 200.0f;
  const Matrix4x4 p = Matrix4x4::Perspective(fov, aspect, zNear, zFar);
  // MultiplyPoint divides by w, which turns clip coordinates into the -1 to 1 range. Near maps to
  // -1 and far to 1.
  EXPECT_NEAR(p.MultiplyPoint(Vector3(0, 0, zNear)).z, -1.0f, 1e-5f);
  EXPECT_NEAR(p.MultiplyPoint(Vector3(0, 0, zFar)).z, 1.0f, 1e-4f);
  const Vector3 ahead = p.MultiplyPoint(Vector3(0, 0, 10));
  EXPECT_EQ(ahead.x, 0.0f);
  EXPECT_EQ(ahead.y, 0.0f);
  EXPECT_GT(ahead.z, -1.0f);
  EXPECT_LT(ahead.z, 1.0f);
  // The frustum edges land on the clip cube's sides; x right and y up keep their signs.
  const float halfHeight = std::tan(fov * 0.5f * Mathf::Deg2Rad) * 10.0f;
  // At depth 10 the half height is tan(30 degrees) * 10, about 5.77, and the half width is 1.5
  // times that, about 8.66.
  const Vector3 topRight = p.MultiplyPoint(Vector3(halfHeight * aspect, halfHeight, 10));
  EXPECT_NEAR(topRight.x, 1.0f, 1e-5f);
  EXPECT_NEAR(topRight.y, 1.0f, 1e-5f);
  // Further away looks smaller.
  EXPECT_LT(p.MultiplyPoint(Vector3(1, 1, 20)).x, p.MultiplyPoint(Vector3(1, 1, 10)).x);
}

TEST(MathMatrix, OrthoMapsBoxToClipCube) {
  const Matrix4x4 o = Matrix4x4::Ortho(0, 1080, 0, 1920, -1, 1);
  // Depth is not flipped: the near value -1 stays at -1.
  EXPECT_TRUE(VecNear(o.MultiplyPoint(Vector3(0, 0, -1)), Vector3(-1, -1, -1), 1e-6f));
  EXPECT_TRUE(VecNear(o.MultiplyPoint(Vector3(1080, 1920, 1)), Vector3(1, 1, 1), 1e-6f));
  EXPECT_TRUE(VecNear(o.MultiplyPoint(Vector3(540, 960, 0)), Vector3(0, 0, 0), 1e-6f));
}

TEST(MathMatrix, WorldToViewPutsTheWorldInCameraSpace) {
  const Vector3 eye(0, 0, -10);
  // The origin lies 10 units in front of the eye, and in front means positive z in view space.
  EXPECT_TRUE(VecNear(Matrix4x4::WorldToView(eye, Quaternion::identity).MultiplyPoint(Vector3::zero),
                      Vector3(0, 0, 10), 1e-6f));
  // A camera turned right sees the world's +X straight ahead.
  const Matrix4x4 turned = Matrix4x4::WorldToView(Vector3::zero, Quaternion::Euler(0, 90, 0));
  EXPECT_TRUE(VecNear(turned.MultiplyPoint(Vector3::right * 3.0f), Vector3(0, 0, 3), 1e-6f));
  const Vector3 position(3, 8, -6);
  const Quaternion rotation = Quaternion::Euler(35, -120, 5);
  // The view matrix is the inverse of the camera's pose with unit scale, so the product must
  // cancel.
  EXPECT_TRUE(MatrixNear(Matrix4x4::WorldToView(position, rotation) *
                             Matrix4x4::TRS(position, rotation, Vector3::one),
                         Matrix4x4::identity, 1e-5f));
}

TEST(MathMatrix, LookAtAimsTheCameraAtTheTarget) {
  const Vector3 eye(0, 10, -10);
  const Vector3 target(2, 0, 3);
  // LookAt returns the camera's pose in the world, not a view matrix: it carries the local origin
  // to the eye. It must be inverted before it can serve as a view.
  const Matrix4x4 camera = Matrix4x4::LookAt(eye, target);
  EXPECT_TRUE(VecNear(camera.MultiplyPoint(Vector3::zero), eye, 1e-6f));
  EXPECT_TRUE(VecNear(camera.MultiplyVector(Vector3::forward), (target - eye).normalized(), 1e-5f));
  // The target lies on the view axis, so it projects to the centre of the screen.
  const Matrix4x4 view = camera.inverse();
  const Vector3 onScreen = Matrix4x4::Perspective(60, 1, 0.1f, 100).MultiplyPoint(view.MultiplyPoint(target));
  EXPECT_NEAR(onScreen.x, 0.0f, 1e-5f);
  EXPECT_NEAR(onScreen.y, 0.0f, 1e-5f);
}

}  // namespace
