/*
 * Implements float vector arithmetic and the geometry built on it. Lengths, normalisation and
 * approximate equality rest on sqrMagnitude, while angles and projections combine it with Dot and
 * Cross. Normalize and the compound assignments change the vector in place; the two-operand
 * operators return new values. Those operators are declared after the struct, so its inline bodies
 * spell out component sums and differences.
 */
#pragma once
// 3D vector in the engine's left-handed frame: +X right, +Y up, +Z forward. Equality is
// approximate: a difference shorter than 1e-5.

#include <cmath>
#include <stdexcept>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  // Not explicit, so {x, y} converts where a Vector3 is expected; a Vector2 has to be converted by
  // name.
  constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}
  // z = 0.
  constexpr explicit Vector3(const Vector2& v) : x(v.x), y(v.y), z(0.0f) {}

  // Drops z.
  constexpr Vector2 xy() const { return {x, y}; }

  // Only declared here because Vector3 is still incomplete inside its own body; the definitions
  // follow the struct.
  static const Vector3 zero;
  static const Vector3 one;
  static const Vector3 up;
  static const Vector3 down;
  static const Vector3 left;
  static const Vector3 right;
  static const Vector3 forward;
  static const Vector3 back;
  static const Vector3 positiveInfinity;
  static const Vector3 negativeInfinity;

  // Index 0..2 is x, y, z; anything else throws std::out_of_range.
  float& operator[](int i) {
    switch (i) {
      case 0: return x;
      case 1: return y;
      case 2: return z;
      default: throw std::out_of_range("Vector3 index");
    }
  }
  // Casting const away only reuses the mutable overload and its range check: the element is read
  // and returned by value.
  float operator[](int i) const { return const_cast<Vector3&>(*this)[i]; }

  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // Unit vector in the same direction; vectors shorter than 1e-5 give zero.
  Vector3 normalized() const {
    const float m = magnitude();
    // The threshold keeps a near-zero length out of the divisor, so callers must allow for a
    // result that is not of unit length. (3, 0, 4) has m = 5 and gives (0.6, 0, 0.8).
    return m > 1e-5f ? Vector3(x / m, y / m, z / m) : Vector3();
  }
  void Normalize() { *this = normalized(); }

  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vector3& operator-=(const Vector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  // s is a copy, so v *= v.x scales all three components by the old x.
  constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }

  static constexpr float Dot(const Vector3& a, const Vector3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
  }
  // The usual formula; in this frame Cross(right, up) == forward.
  static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(const Vector3& a, const Vector3& b) {
    return Vector3(a.x - b.x, a.y - b.y, a.z - b.z).magnitude();
  }
  // t outside [0, 1] extrapolates: from x = 2 to x = 6, t = 1.5 gives 2 + 4 * 1.5 = 8.
  static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
  // Turns current's direction toward target's by at most maxRadiansDelta and moves its length
  // toward target's by at most maxMagnitudeDelta.
  static Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                               float maxMagnitudeDelta);
  // Spherical interpolation of the direction and linear interpolation of the length; t clamped.
  static Vector3 Slerp(const Vector3& a, const Vector3& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  static Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t);
  // Unsigned angle in degrees, [0, 180]; 0 when either vector is zero.
  static float Angle(const Vector3& from, const Vector3& to) {
    // The cross length is |from||to|sin and the dot |from||to|cos, so the lengths cancel and
    // neither input needs normalizing. Unlike an arccosine, this stays accurate near 0 and 180.
    // For (1, 0, 0) and (1, 1, 0) both arguments are 1, giving 45 degrees.
    return std::atan2(Cross(from, to).magnitude(), Dot(from, to)) * Mathf::Rad2Deg;
  }
  // Angle from `from` to `to`, positive when turning about `axis` by the engine's rotation sense
  // (SignedAngle(forward, right, up) == +90).
  static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    // Only the direction of axis counts, not its length, and it decides just the sign: the size is
    // the full angle between the vectors, not the angle seen along axis.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
  }
  static Vector3 Project(const Vector3& v, const Vector3& onNormal) {
    const float sqr = onNormal.sqrMagnitude();
    if (sqr < 1e-15f) return {};
    // Dividing by the squared length lets onNormal have a length other than 1: (3, 4, 0) onto (2,
    // 0, 0) gives k = 6 / 4 = 1.5 and the result (3, 0, 0).
    const float k = Dot(v, onNormal) / sqr;
    return {onNormal.x * k, onNormal.y * k, onNormal.z * k};
  }
  // Removes the part of v along the normal. A normal too short for Project yields a zero
  // projection, so v comes back unchanged.
  static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    const Vector3 p = Project(v, planeNormal);
    return {v.x - p.x, v.y - p.y, v.z - p.z};
  }
  // normal must have unit length, since it enters both k and the product. (1, -1, 0) off up gives
  // k = 2 and (1, 1, 0); a normal of length 2 would give y = 7 instead.
  static constexpr Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
    const float k = -2.0f * Dot(normal, direction);
    return {direction.x + k * normal.x, direction.y + k * normal.y, direction.z + k * normal.z};
  }
  static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
  }
  static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    const float sqr = v.sqrMagnitude();
    // Comparing squares saves the root for vectors within the limit and returns a zero vector
    // before the division. (6, 8, 0) limited to 5 has 100 > 25, so k = 0.5 and the result is (3,
    // 4, 0).
    if (sqr <= maxLength * maxLength) return v;
    const float k = maxLength / std::sqrt(sqr);
    return {v.x * k, v.y * k, v.z * k};
  }
  // Works per component, so the result can be neither input: (1, 5, 0) and (3, 2, 0) give (1, 2,
  // 0).
  static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
  }
  static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
  }
  // Critically damped spring toward target. A non-positive deltaTime leaves current and velocity
  // untouched.
  static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                            float smoothTime, float deltaTime, float maxSpeed = Mathf::Infinity);
};

// inline lets several translation units include these definitions and share one object.
inline const Vector3 Vector3::zero{0.0f, 0.0f, 0.0f};
inline const Vector3 Vector3::one{1.0f, 1.0f, 1.0f};
inline const Vector3 Vector3::up{0.0f, 1.0f, 0.0f};
inline const Vector3 Vector3::down{0.0f, -1.0f, 0.0f};
inline const Vector3 Vector3::left{-1.0f, 0.0f, 0.0f};
inline const Vector3 Vector3::right{1.0f, 0.0f, 0.0f};
inline const Vector3 Vector3::forward{0.0f, 0.0f, 1.0f};
inline const Vector3 Vector3::back{0.0f, 0.0f, -1.0f};
// A starting value for a running Min, since finite coordinates replace it; negativeInfinity serves
// Max likewise.
inline const Vector3 Vector3::positiveInfinity{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
inline const Vector3 Vector3::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity,
                                               Mathf::NegativeInfinity};

constexpr Vector3 operator+(const Vector3& a, const Vector3& b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vector3 operator-(const Vector3& a, const Vector3& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vector3 operator*(const Vector3& v, float s) { return {v.x * s, v.y * s, v.z * s}; }
constexpr Vector3 operator*(float s, const Vector3& v) { return {v.x * s, v.y * s, v.z * s}; }
constexpr Vector3 operator/(const Vector3& v, float s) { return {v.x / s, v.y / s, v.z / s}; }
constexpr bool operator==(const Vector3& a, const Vector3& b) {
  // 1e-10 is the tolerance squared. It is absolute and not transitive: x values 0, 0.000008 and
  // 0.000016 match their neighbours, but the first and last differ.
  return (a - b).sqrMagnitude() < 1e-10f;
}
constexpr bool operator!=(const Vector3& a, const Vector3& b) { return !(a == b); }
