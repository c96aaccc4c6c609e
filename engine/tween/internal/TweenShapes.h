#pragma once
// The paths of jump, punch and shake tweens as pure functions of the eased progress e in [0, 1]
// (values outside are clamped), so any moment of a tween can be shown without history.

#include <cstdint>

#include "engine/math/Vector3.h"

// Height above the straight path of `jumps` parabolic hops peaking at `power`.
float JumpHeight(float e, float power, int jumps);

// Factor of the punch vector: `swings` fading half-waves toward the punch and (scaled by
// elasticity) away from it; 0 at both ends.
float PunchFactor(float e, int swings, float elasticity);

// Offset of a shake through `segments` straight legs between random points within `strength`
// (per axis), fading out and back at zero at the end. The points alternate sides of a random axis,
// each turned off it by up to `randomness` degrees (0: straight back and forth); `seed` fixes them.
Vector3 ShakeOffset(float e, const Vector3& strength, int segments, float randomness, uint32_t seed);
