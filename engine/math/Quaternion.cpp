/*
 * Builds, blends and reads back rotations. Euler, AngleAxis, LookRotation and FromToRotation turn
 * angles or directions into a quaternion; eulerAngles and ToAngleAxis go the other way from a
 * normalised copy. LookRotation goes through FromBasis, or FromToRotation when up gives no
 * sideways axis. RotateTowards turns the result of Angle into a fraction for SlerpUnclamped, which
 * hands nearly equal inputs to LerpUnclamped.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

namespace {

// Wraps degrees into [0, 360), including values that round up to 360 in float.
float WrapDegrees(double degrees) {
  double wrapped = std::fmod(degrees, 360.0);
  // fmod keeps the sign of its input, so -90 arrives here as -90 and leaves as 270.
  if (wrapped < 0.0) wrapped += 360.0;
  wrapped += 0.0;  // -0 reads as 0
  const float result = static_cast<float>(wrapped);
  return result >= 360.0f ? 0.0f : result;
}

// Quaternion of the rotation matrix whose columns are the unit, orthogonal axes x, y, z.
Quaternion FromBasis(const Vector3& x, const Vector3& y, const Vector3& z) {
  const float m00 = x.x, m10 = x.y, m20 = x.z;
  const float m01 = y.x, m11 = y.y, m21 = y.z;
  const float m02 = z.x, m12 = z.y, m22 = z.z;
  const float trace = m00 + m11 + m22;
  Quaternion q;
  // Each branch takes the root for a component that is well away from zero, so the divisions by s
  // stay accurate. Half a turn about Y has trace -1 and lands in the m11 branch, where s = 4 and y
  // = 1.
  if (trace > 0.0f) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

}  // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  const float hx = xDeg * Mathf::Deg2Rad * 0.5f;
  const float hy = yDeg * Mathf::Deg2Rad * 0.5f;
  const float hz = zDeg * Mathf::Deg2Rad * 0.5f;
  const Quaternion qx(std::sin(hx), 0.0f, 0.0f, std::cos(hx));
  const Quaternion qy(0.0f, std::sin(hy), 0.0f, std::cos(hy));
  const Quaternion qz(0.0f, 0.0f, std::sin(hz), std::cos(hz));
  // The rightmost factor acts first, so this product is what fixes the Z, X, Y order; eulerAngles
  // relies on the same order.
  return qy * qx * qz;
}

Vector3 Quaternion::eulerAngles() const {
  // Matrix entries of Ry * Rx * Rz, in double to keep steep pitches accurate:
  // m12 = -sin(x); m02 = sin(y)cos(x), m22 = cos(y)cos(x); m10 = cos(x)sin(z), m11 = cos(x)cos(z).
  const Quaternion q = normalized();
  const double qx = q.x, qy = q.y, qz = q.z, qw = q.w;
  const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
  const double m02 = 2.0 * (qx * qz + qw * qy);
  const double m10 = 2.0 * (qx * qy + qw * qz);
  const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
  const double m12 = 2.0 * (qy * qz - qw * qx);
  const double m20 = 2.0 * (qx * qz - qw * qy);
  const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
  constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;

  // This is |cos(x)|, never negative, so pitch stays within -90 to 90 before wrapping. Euler(100,
  // 0, 0) therefore reads back as (80, 180, 180), the same rotation.
  const double cosPitch = std::hypot(m10, m11);
  const double pitch = std::atan2(-m12, cosPitch);
  double yaw, roll;
  // Within about 0.06 degrees of straight up or down, the inputs of both atan2 calls below shrink
  // toward zero and their angles turn to noise.
  if (cosPitch > 1e-3) {
    yaw = std::atan2(m02, m22);
    roll = std::atan2(m10, m11);
  } else {
    // Gimbal lock: only yaw +- roll is defined; read it all as yaw.
    yaw = std::atan2(-m20, m00);
    // At pitch 90 the yaw above comes out as yaw minus roll: Euler(90, 30, 10) reads (90, 20, 0).
    roll = 0.0;
  }
  return {WrapDegrees(pitch * kRad2Deg), WrapDegrees(yaw * kRad2Deg), WrapDegrees(roll * kRad2Deg)};
}

Quaternion Quaternion::AngleAxis(float angleDeg, const Vector3& axis) {
  const Vector3 n = axis.normalized();
  if (n.sqrMagnitude() == 0.0f) return identity;
  const float half = angleDeg * Mathf::Deg2Rad * 0.5f;
  const float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

void Quaternion::ToAngleAxis(float& angleDeg, Vector3& axis) const {
  const Quaternion q = normalized();
  // Rounding can push w just past 1, where acos gives NaN. A negative w gives more than 180
  // degrees: w = -0.5 reads 240.
  angleDeg = 2.0f * std::acos(Mathf::Clamp(q.w, -1.0f, 1.0f)) * Mathf::Rad2Deg;
  const float s = std::sqrt(Mathf::Max(0.0f, 1.0f - q.w * q.w));
  axis = s > 1e-6f ? Vector3(q.x / s, q.y / s, q.z / s) : Vector3::right;
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
  const Vector3 z = forward.normalized();
  if (z.sqrMagnitude() == 0.0f) return identity;
  // up need not be perpendicular to forward or of unit length; the cross product drops its part
  // along z. With z and x unit and perpendicular, y needs no normalising.
  const Vector3 x = Vector3::Cross(up, z).normalized();
  if (x.sqrMagnitude() == 0.0f) return FromToRotation(Vector3::forward, z);
  const Vector3 y = Vector3::Cross(z, x);
  return FromBasis(x, y, z);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
  const Vector3 a = from.normalized();
  const Vector3 b = to.normalized();
  if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity;
  const float d = Vector3::Dot(a, b);
  // Near opposite directions both the cross product and 1 + d vanish, leaving nothing to
  // normalise.
  if (d < -1.0f + 1e-6f) {
    // Opposite directions: half a turn about any perpendicular axis.
    Vector3 axis = Vector3::Cross(a, Vector3::right);
    // a lies along X here, so the cross product with right has no usable length.
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(a, Vector3::up);
    return AngleAxis(180.0f, axis);
  }
  const Vector3 c = Vector3::Cross(a, b);
  // The parts are sin and 1 + cos of the full angle, in the same ratio as sin and cos of half of
  // it. At 90 degrees both are 1, which normalises to a half angle of 45.
  return Quaternion(c.x, c.y, c.z, 1.0f + d).normalized();
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
  const float n = Dot(q, q);
  if (n < 1e-12f) return identity;
  // Dividing by the squared length makes this a true inverse for non-unit input too.
  return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  const float d = Mathf::Min(std::fabs(Dot(a.normalized(), b.normalized())), 1.0f);
  // Differences under about 0.16 degrees read as exactly 0, which RotateTowards uses as its
  // arrival test.
  return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * Mathf::Rad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  Quaternion target = b;
  float d = Dot(a, b);
  if (d < 0.0f) {  // take the short way round
    target = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // sinTheta nears zero here and would spoil the weights. The dot with target is already
  // non-negative, so LerpUnclamped does not flip it again.
  if (d > 0.9995f) return LerpUnclamped(a, target, t);
  const float theta = std::acos(Mathf::Min(d, 1.0f));
  const float sinTheta = std::sin(theta);
  const float wa = std::sin((1.0f - t) * theta) / sinTheta;
  const float wb = std::sin(t * theta) / sinTheta;
  return Quaternion(a.x * wa + target.x * wb, a.y * wa + target.y * wb, a.z * wa + target.z * wb,
                    a.w * wa + target.w * wb)
      .normalized();
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
  const float wa = 1.0f - t;
  const float wb = t * sign;
  return Quaternion(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb,
                    a.w * wa + b.w * wb)
      .normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to,
                                     float maxDegreesDelta) {
  const float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // With 90 degrees to go and a limit of 30, t is 1/3; the zero check above keeps this division
  // valid.
  return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::normalized() const {
  const float n = std::sqrt(Dot(*this, *this));
  if (n < 1e-6f) return identity;
  return {x / n, y / n, z / n, w / n};
}
