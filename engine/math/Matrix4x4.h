#pragma once
// 4x4 float matrix, column-major (m[col * 4 + row], the layout OpenGL uploads), acting on column
// vectors: M * v. Cameras look down their +Z; projections follow the OpenGL clip convention.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

struct Matrix4x4 {
  float m[16] = {};

  static const Matrix4x4 identity;
  static const Matrix4x4 zero;

  float& operator()(int row, int col) { return m[col * 4 + row]; }
  float operator()(int row, int col) const { return m[col * 4 + row]; }

  Vector4 GetColumn(int col) const {
    return {m[col * 4], m[col * 4 + 1], m[col * 4 + 2], m[col * 4 + 3]};
  }
  void SetColumn(int col, const Vector4& v) {
    m[col * 4] = v.x; m[col * 4 + 1] = v.y; m[col * 4 + 2] = v.z; m[col * 4 + 3] = v.w;
  }
  Vector4 GetRow(int row) const { return {m[row], m[4 + row], m[8 + row], m[12 + row]}; }
  void SetRow(int row, const Vector4& v) {
    m[row] = v.x; m[4 + row] = v.y; m[8 + row] = v.z; m[12 + row] = v.w;
  }

  // Translation * rotation * scale: scales first, then rotates, then moves.
  static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
  static Matrix4x4 Translate(const Vector3& offset);
  static Matrix4x4 Rotate(const Quaternion& rotation);
  static Matrix4x4 Scale(const Vector3& scale);
  // Left-handed perspective for a camera looking down +Z: view z in [near, far] maps to NDC z in
  // [-1, 1], x right, y up.
  static Matrix4x4 Perspective(float fovYDeg, float aspect, float zNear, float zFar);
  // Orthographic counterpart: the box maps to the NDC cube, z near -> -1, far -> +1.
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
  // World transform of a camera at eye looking at target: TRS(eye, LookRotation(target - eye, up), one).
  static Matrix4x4 LookAt(const Vector3& eye, const Vector3& target, const Vector3& up = Vector3::up);
  // World-to-camera transform, the inverse of TRS(position, rotation, one).
  static Matrix4x4 WorldToView(const Vector3& cameraPosition, const Quaternion& cameraRotation);

  // General inverse; a singular matrix gives zero.
  Matrix4x4 inverse() const;
  Matrix4x4 transpose() const;
  float determinant() const;
  bool isIdentity() const;

  // Full transform with perspective divide.
  Vector3 MultiplyPoint(const Vector3& p) const;
  // Affine transform (ignores the bottom row).
  Vector3 MultiplyPoint3x4(const Vector3& p) const;
  // Direction transform (ignores translation).
  Vector3 MultiplyVector(const Vector3& v) const;
};

inline const Matrix4x4 Matrix4x4::identity{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
inline const Matrix4x4 Matrix4x4::zero{};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& a, const Vector4& v);
// Element-wise within 1e-5.
bool operator==(const Matrix4x4& a, const Matrix4x4& b);
inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }
