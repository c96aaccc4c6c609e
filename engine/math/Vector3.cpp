/*
 * Moves, turns and smooths 3D vectors step by step. RotateTowards and SlerpUnclamped split a
 * vector into direction and length, turn the direction with TurnToward and blend the length
 * separately. Inputs too short to have a direction fall back to straight-line movement. SmoothDamp
 * keeps its state in the caller's velocity, which must be passed back on the next call.
 */
#include "engine/math/Vector3.h"

namespace {

constexpr float kTinyLength = 1e-6f;

// Any unit vector perpendicular to the unit vector v.
Vector3 AnyPerpendicular(const Vector3& v) {
  // Crossing with a nearly parallel axis would give almost nothing to normalise; at 0.9 the
  // product keeps a length above 0.4 either way.
  const Vector3 helper = std::fabs(v.x) < 0.9f ? Vector3::right : Vector3::up;
  return Vector3::Cross(v, helper).normalized();
}

// Unit direction `from` turned by `radians` in the plane that holds `from` and `to` (both unit),
// toward `to`. Opposite directions turn about an arbitrary perpendicular axis.
Vector3 TurnToward(const Vector3& from, const Vector3& to, float radians) {
  const float cosine = Vector3::Dot(from, to);
  // What remains of `to` after removing its part along `from`; once normalised, the two span the
  // turning plane.
  Vector3 side = to - from * cosine;
  if (side.magnitude() < kTinyLength) {
    if (cosine > 0.0f) return from;
    side = AnyPerpendicular(from);
  } else {
    side = side.normalized();
  }
  return (from * std::cos(radians) + side * std::sin(radians)).normalized();
}

}  // namespace

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
  const Vector3 delta = target - current;
  const float distance = delta.magnitude();
  if (distance <= maxDistanceDelta || distance == 0.0f) return target;
  return current + delta * (maxDistanceDelta / distance);
}

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
  const float currentLength = current.magnitude();
  const float targetLength = target.magnitude();
  if (currentLength < kTinyLength || targetLength < kTinyLength) {
    return MoveTowards(current, target, maxMagnitudeDelta);
  }
  const Vector3 from = current / currentLength;
  const Vector3 to = target / targetLength;
  const float angle = Angle(from, to) * Mathf::Deg2Rad;
  // TurnToward does not stop at `to`, so the limit is applied here. From (2, 0, 0) to (0, 4, 0)
  // with pi/4 and 1, the result has length 3 at 45 degrees.
  const Vector3 direction = angle <= maxRadiansDelta ? to : TurnToward(from, to, maxRadiansDelta);
  return direction * Mathf::MoveTowards(currentLength, targetLength, maxMagnitudeDelta);
}

Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
  const float lengthA = a.magnitude();
  const float lengthB = b.magnitude();
  // A zero vector has no direction to turn from or to.
  if (lengthA < kTinyLength || lengthB < kTinyLength) return LerpUnclamped(a, b, t);
  const Vector3 from = a / lengthA;
  const Vector3 to = b / lengthB;
  const float angle = Angle(from, to) * Mathf::Deg2Rad;
  return TurnToward(from, to, angle * t) * Mathf::LerpUnclamped(lengthA, lengthB, t);
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                            float smoothTime, float deltaTime, float maxSpeed) {
  // Written as a negation so that NaN also returns early, with the velocity untouched.
  if (!(deltaTime > 0.0f)) return current;
  smoothTime = Mathf::Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Approximates exp(-x) without calling it: x = 1 gives 0.368.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  // Limiting the distance to cover limits the speed: 10 units away with maxSpeed 2 and smoothTime
  // 1, the step aims only 2 units ahead.
  const Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
  const Vector3 clampedTarget = current - change;
  const Vector3 temp = (currentVelocity + change * omega) * deltaTime;
  currentVelocity = (currentVelocity - temp * omega) * decay;
  Vector3 output = clampedTarget + (change + temp) * decay;
  // Never overshoot the original target.
  if (Dot(target - current, output - target) > 0.0f) {
    // A positive dot product means the step ended beyond the target; clearing the velocity stops
    // the next call from carrying on past it.
    output = target;
    currentVelocity = zero;
  }
  return output;
}
