#pragma once
// Material and sleep defaults shared by every collision object.

// Bullet multiplies the frictions of the two objects in contact; this gives every pair 0.6.
inline constexpr float kSurfaceFriction = 0.7745967f;
inline constexpr float kSurfaceRestitution = 0.0f;
// A body below both speeds for two seconds falls asleep (metres and radians per second).
inline constexpr float kSleepLinearSpeed = 0.1f;
inline constexpr float kSleepAngularSpeed = 0.1f;
