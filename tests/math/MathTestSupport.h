/*
 * GoogleTest finds the PrintTo overloads through the argument's type, so a failed check shows
 * components instead of raw bytes. The comparison helpers return an AssertionResult for use inside
 * EXPECT_TRUE, which adds both values to the failure message. They differ in what the tolerance
 * measures: a distance, an angle or a single channel.
 */
#pragma once
// Readable failure output and tolerance checks for the math types.

#include <gtest/gtest.h>

#include <ostream>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

inline void PrintTo(const Vector2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const Vector3& v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(const Quaternion& q, std::ostream* os) {
  *os << "Q(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ") euler ";
  // Uses the Vector3 overload, which therefore has to be declared above.
  PrintTo(q.eulerAngles(), os);
}
inline void PrintTo(const Color& c, std::ostream* os) {
  *os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

inline ::testing::AssertionResult VecNear(const Vector3& actual, const Vector3& expected, float tol) {
  // The tolerance limits the straight-line distance, not the single components: being off by 0.1
  // on all three axes is a distance of about 0.173. Equality counts as near, so a tolerance of 0
  // works for exact results.
  if (Vector3::Distance(actual, expected) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "got " << ::testing::PrintToString(actual) << ", expected "
         << ::testing::PrintToString(expected) << " within " << tol;
}

// Each Euler component equal modulo 360 within tol degrees.
inline ::testing::AssertionResult AnglesNear(const Vector3& actual, const Vector3& expected, float tol) {
  for (int i = 0; i < 3; ++i) {
    // DeltaAngle takes the short way round, so 359 and -1 are equal, and 350 and 10 are 20 degrees
    // apart.
    if (std::fabs(Mathf::DeltaAngle(actual[i], expected[i])) > tol) {
      return ::testing::AssertionFailure()
             << "angles " << ::testing::PrintToString(actual) << ", expected "
             << ::testing::PrintToString(expected) << " within " << tol << " degrees";
    }
  }
  return ::testing::AssertionSuccess();
}

// Both rotations carry the three axes to the same places (tol is a distance, about radians).
inline ::testing::AssertionResult SameRotation(const Quaternion& actual, const Quaternion& expected,
                                               float tol = 1e-4f) {
  bool same = true;
  // A quaternion and its negation are the same rotation, so comparing components would reject
  // equal rotations. Comparing the turned axes does not.
  for (const Vector3& axis : {Vector3::right, Vector3::up, Vector3::forward}) {
    same = same && Vector3::Distance(actual * axis, expected * axis) <= tol;
  }
  if (same) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "rotation " << ::testing::PrintToString(actual)
                                       << ", expected " << ::testing::PrintToString(expected);
}

inline ::testing::AssertionResult ColorNear(const Color& actual, const Color& expected, float tol) {
  for (int i = 0; i < 4; ++i) {
    // Channels are checked one by one, alpha included, so errors do not add up as they do in
    // VecNear.
    if (std::fabs(actual[i] - expected[i]) > tol) {
      return ::testing::AssertionFailure() << "got " << ::testing::PrintToString(actual)
                                           << ", expected " << ::testing::PrintToString(expected);
    }
  }
  return ::testing::AssertionSuccess();
}
