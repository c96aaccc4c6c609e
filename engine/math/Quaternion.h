#pragma once
// Unit quaternion rotation in the engine's left-handed frame. Angles are degrees. Euler angles
// apply Z, then X, then Y (rotation = Ry * Rx * Rz): positive Y turns forward toward +X, positive X
// pitches forward toward -Y, positive Z rolls +X toward +Y.

#include "engine/math/Vector3.h"

struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static const Quaternion identity;

  static Quaternion Euler(float xDeg, float yDeg, float zDeg);
  static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
  // Euler angles of this rotation, each in [0, 360). Near +-90 degrees of pitch the roll is folded
  // into the yaw (z reads 0).
  Vector3 eulerAngles() const;
  void SetEuler(const Vector3& degrees) { *this = Euler(degrees); }

  // A zero axis gives identity.
  static Quaternion AngleAxis(float angleDeg, const Vector3& axis);
  // Angle in [0, 360]; identity gives angle 0 about +X.
  void ToAngleAxis(float& angleDeg, Vector3& axis) const;
  // Rotation whose +Z points along forward and whose +Y lies in the plane of forward and up.
  // A zero forward gives identity; an up parallel to forward turns +Z onto forward the short way.
  static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up);
  // Shortest rotation taking direction `from` to direction `to`.
  static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
  static Quaternion Inverse(const Quaternion& q);

  static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // Angle in degrees, [0, 180], between two rotations.
  static float Angle(const Quaternion& a, const Quaternion& b);

  // Shortest-path spherical interpolation; t clamped to [0, 1].
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  // Shortest-path normalised linear interpolation; t clamped to [0, 1].
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  // Turns `from` toward `to` by at most maxDegreesDelta.
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

  // Unit length; a (near) zero quaternion gives identity.
  Quaternion normalized() const;
  void Normalize() { *this = normalized(); }
  static Quaternion Normalize(const Quaternion& q) { return q.normalized(); }
};

inline const Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

// Composition: the right operand applies first, so (a * b) * v == a * (b * v).
constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
          a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
          a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
          a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Rotates v by q.
constexpr Vector3 operator*(const Quaternion& q, const Vector3& v) {
  const Vector3 u(q.x, q.y, q.z);
  const Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * q.w + Vector3::Cross(u, t);
}

// Same rotation (q and -q included) within float noise.
inline bool operator==(const Quaternion& a, const Quaternion& b) {
  return std::fabs(Quaternion::Dot(a, b)) > 1.0f - 1e-6f;
}
inline bool operator!=(const Quaternion& a, const Quaternion& b) { return !(a == b); }
