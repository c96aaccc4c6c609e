/*
 * Builds, combines and inverts 4x4 transforms that act on column vectors, with the translation in
 * the last column. TRS is the common builder behind the translate, rotate, scale, look-at and
 * world-to-view matrices, while the two projections fill in their elements directly. Inverse and
 * determinant share one cofactor routine. The Multiply methods differ in the w they feed in and in
 * whether they divide by the resulting w.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

// The product applies b first, then a, which is why a parent's matrix goes on the left. The sum is
// built in a separate matrix, so the operands stay intact while they are read.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 r;
  for (int col = 0; col < 4; ++col) {
    for (int row = 0; row < 4; ++row) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += a(row, k) * b(k, col);
      r(row, col) = sum;
    }
  }
  return r;
}

Vector4 operator*(const Matrix4x4& a, const Vector4& v) {
  return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z + a(0, 3) * v.w,
          a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z + a(1, 3) * v.w,
          a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z + a(2, 3) * v.w,
          a(3, 0) * v.x + a(3, 1) * v.y + a(3, 2) * v.z + a(3, 3) * v.w};
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
  for (int i = 0; i < 16; ++i) {
    // The tolerance is absolute for each element, whatever its size; isIdentity inherits it.
    if (std::fabs(a.m[i] - b.m[i]) > 1e-5f) return false;
  }
  return true;
}

// Scales, then rotates, then translates: with scale 2, no rotation and position (5, 0, 0), the
// point (1, 0, 0) lands on (7, 0, 0). Each of the first three columns is where a unit axis ends
// up.
Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
  // A quaternion that is not of unit length would otherwise distort the axes.
  const Quaternion q = rotation.normalized();
  const Vector3 x = q * Vector3::right * scale.x;
  const Vector3 y = q * Vector3::up * scale.y;
  const Vector3 z = q * Vector3::forward * scale.z;
  Matrix4x4 r;
  r.SetColumn(0, Vector4(x, 0.0f));
  r.SetColumn(1, Vector4(y, 0.0f));
  r.SetColumn(2, Vector4(z, 0.0f));
  r.SetColumn(3, Vector4(position, 1.0f));
  return r;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& offset) {
  return TRS(offset, Quaternion::identity, Vector3::one);
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& rotation) {
  return TRS(Vector3::zero, rotation, Vector3::one);
}

Matrix4x4 Matrix4x4::Scale(const Vector3& scale) {
  return TRS(Vector3::zero, Quaternion::identity, scale);
}

// Maps view depth zNear to -1 and zFar to 1 after the divide by w. With planes at 1 and 3 the
// depth row is 2z - 3: z = 1 gives -1 / 1 = -1, and z = 3 gives 3 / 3 = 1.
Matrix4x4 Matrix4x4::Perspective(float fovYDeg, float aspect, float zNear, float zFar) {
  // Cotangent of half the vertical angle: 90 degrees gives 1, and a narrower view gives more
  // magnification.
  const float f = 1.0f / std::tan(fovYDeg * Mathf::Deg2Rad * 0.5f);
  const float depth = zFar - zNear;
  Matrix4x4 r;
  r(0, 0) = f / aspect;
  r(1, 1) = f;
  r(2, 2) = (zFar + zNear) / depth;
  r(2, 3) = -2.0f * zFar * zNear / depth;
  r(3, 2) = 1.0f;  // w = view z: the divide shrinks what lies further ahead
  return r;
}

// Maps each range linearly to [-1, 1] and leaves w at 1, so distance does not shrink anything. For
// left 0 and right 10, x is scaled by 0.2 and shifted by -1. The two limits of a pair must differ,
// or the division is by zero.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar) {
  Matrix4x4 r = identity;
  r(0, 0) = 2.0f / (right - left);
  r(1, 1) = 2.0f / (top - bottom);
  r(2, 2) = 2.0f / (zFar - zNear);
  r(0, 3) = -(right + left) / (right - left);
  r(1, 3) = -(top + bottom) / (top - bottom);
  r(2, 3) = -(zFar + zNear) / (zFar - zNear);
  return r;
}

// Gives the pose of an object at eye facing target, from local to world space; the opposite
// direction, for a camera, is WorldToView.
Matrix4x4 Matrix4x4::LookAt(const Vector3& eye, const Vector3& target, const Vector3& up) {
  return TRS(eye, Quaternion::LookRotation(target - eye, up), Vector3::one);
}

Matrix4x4 Matrix4x4::WorldToView(const Vector3& cameraPosition, const Quaternion& cameraRotation) {
  // The inverse of a rigid transform: transposed rotation, then the position moved back through it.
  const Quaternion inverse = Quaternion::Inverse(cameraRotation.normalized());
  // TRS translates after rotating, so the negated position must be rotated first. An unrotated
  // camera at (0, 0, -10) sees the world origin at view z = 10.
  return TRS(inverse * -cameraPosition, inverse, Vector3::one);
}

Matrix4x4 Matrix4x4::transpose() const {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) r(col, row) = (*this)(row, col);
  }
  return r;
}

namespace {

// Cofactor expansion of a column-major 4x4 matrix: fills the adjugate and returns the determinant.
double Adjugate(const float* source, double* inv) {
  // Worked in double because the large products below nearly cancel, which would cost float much
  // of its precision.
  double a[16];
  for (int i = 0; i < 16; ++i) a[i] = source[i];
  // Each entry is a signed 3x3 minor, already transposed and stored by columns like the source, so
  // dividing by the determinant is all that inverse still has to do.
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] +
           a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
           a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] +
           a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
            a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
           a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] +
           a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] -
           a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] +
            a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] +
           a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] -
           a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] +
            a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] -
            a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] -
           a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] +
           a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] -
            a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] +
            a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // First row of the adjugate times first column of the source, which reuses four entries computed
  // above.
  return a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
}

}  // namespace

float Matrix4x4::determinant() const {
  double adjugate[16];
  return static_cast<float>(Adjugate(m, adjugate));
}

Matrix4x4 Matrix4x4::inverse() const {
  double adjugate[16];
  const double det = Adjugate(m, adjugate);
  // Only an exact zero or a non-finite determinant is refused, so a nearly singular matrix still
  // yields very large elements. Callers get the zero matrix as the sign of failure, and it sends
  // every point to the origin.
  if (det == 0.0 || !std::isfinite(det)) return zero;
  Matrix4x4 r;
  // For a pure scale of (2, 4, 1) the determinant is 8 and the first cofactor 4, giving 0.5.
  for (int i = 0; i < 16; ++i) r.m[i] = static_cast<float>(adjugate[i] / det);
  return r;
}

bool Matrix4x4::isIdentity() const { return *this == identity; }

// The divide is needed for projections such as Perspective. The resulting w must not be zero, as
// it is there for a point at view z = 0.
Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
  const Vector4 r = *this * Vector4(p, 1.0f);
  const float inverseW = 1.0f / r.w;
  return {r.x * inverseW, r.y * inverseW, r.z * inverseW};
}

// Skips the divide, so it suits matrices whose last row is 0, 0, 0, 1, such as those from TRS.
Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
  const Vector4 r = *this * Vector4(p, 1.0f);
  return {r.x, r.y, r.z};
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
  // With w = 0 the translation column drops out, while rotation and scale still apply, so the
  // length can change.
  const Vector4 r = *this * Vector4(v, 0.0f);
  return {r.x, r.y, r.z};
}
