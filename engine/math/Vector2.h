/*
 * Supplies a pair of floats with the arithmetic, measuring and interpolation built on it.
 * Operations return new values, apart from the compound assignments, Normalize and the writable
 * index, which change the object in place. Length-based methods go through sqrMagnitude, and both
 * angle methods share the private Cross for their size and turning sense. Functions that need a
 * square root or arctangent are not constexpr, while the plain arithmetic is.
 */
#pragma once
// 2D vector (UI positions, stick input). Equality is approximate: a difference shorter than 1e-5.

#include <cmath>
#include <stdexcept>

#include "engine/math/Mathf.h"

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  // Only declared here because the type is still incomplete inside its own body; the definitions
  // follow the struct.
  static const Vector2 zero;
  static const Vector2 one;
  static const Vector2 up;
  static const Vector2 down;
  static const Vector2 left;
  static const Vector2 right;
  static const Vector2 positiveInfinity;
  static const Vector2 negativeInfinity;

  // Index 0 is x, 1 is y; anything else throws std::out_of_range.
  float& operator[](int i) {
    switch (i) {
      case 0: return x;
      case 1: return y;
      default: throw std::out_of_range("Vector2 index");
    }
  }
  // Reuses the bounds check of the writable version. The cast is harmless because the element is
  // only read and returned by value.
  float operator[](int i) const { return const_cast<Vector2&>(*this)[i]; }

  // Lets callers compare lengths without a square root, as ClampMagnitude and operator== do.
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // Unit vector in the same direction; vectors shorter than 1e-5 give zero.
  Vector2 normalized() const {
    const float m = magnitude();
    // A NaN length fails this comparison too, so it also gives zero.
    return m > 1e-5f ? Vector2(x / m, y / m) : Vector2();
  }
  void Normalize() { *this = normalized(); }

  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2& operator+=(const Vector2& o) { x += o.x; y += o.y; return *this; }
  constexpr Vector2& operator-=(const Vector2& o) { x -= o.x; y -= o.y; return *this; }
  constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
  constexpr Vector2& operator/=(float s) { x /= s; y /= s; return *this; }

  static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
  static float Distance(const Vector2& a, const Vector2& b) {
    return Vector2(a.x - b.x, a.y - b.y).magnitude();
  }
  // t outside [0, 1] extrapolates: from 0 to 10, t = 1.5 gives 15. At t = 1 rounding may leave the
  // result a hair off b.
  static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
    const Vector2 delta(target.x - current.x, target.y - current.y);
    const float distance = delta.magnitude();
    // Returning target itself makes arrival exact. The zero test prevents 0 / 0 below when the
    // points coincide and maxDistanceDelta is negative.
    if (distance <= maxDistanceDelta || distance == 0.0f) return target;
    // From (0, 0) to (3, 4) with a limit of 1, distance is 5 and k is 0.2, giving (0.6, 0.8).
    const float k = maxDistanceDelta / distance;
    return {current.x + delta.x * k, current.y + delta.y * k};
  }
  static Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
    const float sqr = v.sqrMagnitude();
    if (sqr <= maxLength * maxLength) return v;
    // sqr exceeds a square here, so it is above zero and the division is valid. (3, 4) limited to
    // 2 gets k = 0.4 and becomes (1.2, 1.6).
    const float k = maxLength / std::sqrt(sqr);
    return {v.x * k, v.y * k};
  }
  // Unsigned angle in degrees, [0, 180]; 0 when either vector is zero.
  static float Angle(const Vector2& from, const Vector2& to) {
    // Cross and dot both carry the product of the two lengths, which cancels in atan2, so the
    // inputs need not be unit. From (1, 0) to (1, 1) both are 1, giving 45.
    return std::atan2(std::fabs(Cross(from, to)), Dot(from, to)) * Mathf::Rad2Deg;
  }
  // Positive when `to` lies counter-clockwise of `from`.
  static float SignedAngle(const Vector2& from, const Vector2& to) {
    // From (1, 0) to (0, -1) the cross product is -1, so the 90 degrees become -90.
    return Angle(from, to) * Mathf::Sign(Cross(from, to));
  }
  static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
  // Works per component, so the result may equal neither input: (1, 5) and (3, 2) give (1, 2).
  static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
  }
  static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
  }
  // The vector turned 90 degrees counter-clockwise.
  static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
  // normal must be of unit length, or the bounce is scaled wrongly. (1, -1) against (0, 1) has dot
  // -1 and k = 2, giving (1, 1).
  static constexpr Vector2 Reflect(const Vector2& direction, const Vector2& normal) {
    const float k = -2.0f * Dot(normal, direction);
    return {direction.x + k * normal.x, direction.y + k * normal.y};
  }

 private:
  // The z component of the 3D cross product: positive when b is counter-clockwise of a, zero when
  // they are parallel.
  static constexpr float Cross(const Vector2& a, const Vector2& b) { return a.x * b.y - a.y * b.x; }
};

// inline lets each source file that includes this header share one definition of these constants.
inline const Vector2 Vector2::zero{0.0f, 0.0f};
inline const Vector2 Vector2::one{1.0f, 1.0f};
inline const Vector2 Vector2::up{0.0f, 1.0f};
inline const Vector2 Vector2::down{0.0f, -1.0f};
inline const Vector2 Vector2::left{-1.0f, 0.0f};
inline const Vector2 Vector2::right{1.0f, 0.0f};
inline const Vector2 Vector2::positiveInfinity{Mathf::Infinity, Mathf::Infinity};
inline const Vector2 Vector2::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity};

constexpr Vector2 operator+(const Vector2& a, const Vector2& b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(const Vector2& a, const Vector2& b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2 operator*(const Vector2& v, float s) { return {v.x * s, v.y * s}; }
constexpr Vector2 operator*(float s, const Vector2& v) { return {v.x * s, v.y * s}; }
constexpr Vector2 operator/(const Vector2& v, float s) { return {v.x / s, v.y / s}; }
// The limit is 1e-5 squared. Closeness does not chain: a may equal b and b equal c while a differs
// from c.
constexpr bool operator==(const Vector2& a, const Vector2& b) { return (a - b).sqrMagnitude() < 1e-10f; }
constexpr bool operator!=(const Vector2& a, const Vector2& b) { return !(a == b); }
