#pragma once
// Tween shortcuts on a Transform. Each tween targets the transform, so it dies silently with it and
// Tweens::Kill(transform) finds it. Start values are read when the tween starts (after its delay).
// Single-axis moves write only their axis, so DoMoveX and DoMoveY on one object run side by side.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenOptions.h"

class Transform;

// ---- position ----
Tween DoMove(Transform& transform, const Vector3& end, float duration);
Tween DoMoveX(Transform& transform, float end, float duration);
Tween DoMoveY(Transform& transform, float end, float duration);
Tween DoMoveZ(Transform& transform, float end, float duration);
Tween DoLocalMove(Transform& transform, const Vector3& end, float duration);
Tween DoLocalMoveX(Transform& transform, float end, float duration);
Tween DoLocalMoveY(Transform& transform, float end, float duration);
Tween DoLocalMoveZ(Transform& transform, float end, float duration);

// Moves to `end` in `numJumps` hops: over the eased straight path, the height above it follows one
// parabola per hop, peaking at `jumpPower` (world up; parent space for the local version).
Tween DoJump(Transform& transform, const Vector3& end, float jumpPower, int numJumps,
             float duration);
Tween DoLocalJump(Transform& transform, const Vector3& end, float jumpPower, int numJumps,
                  float duration);

// Adds `by` to the position over the duration as a change rather than a destination, so several
// of these (and other moves) add up.
Tween DoBlendableMoveBy(Transform& transform, const Vector3& by, float duration);

// ---- rotation ----
Tween DoRotate(Transform& transform, const Vector3& eulerAngles, float duration,
               RotateMode mode = RotateMode::Fast);
Tween DoLocalRotate(Transform& transform, const Vector3& eulerAngles, float duration,
                    RotateMode mode = RotateMode::Fast);
Tween DoRotateQuaternion(Transform& transform, const Quaternion& end, float duration);
Tween DoLocalRotateQuaternion(Transform& transform, const Quaternion& end, float duration);

// ---- scale ----
Tween DoScale(Transform& transform, const Vector3& end, float duration);
Tween DoScale(Transform& transform, float end, float duration);  // uniform

// ---- punch and shake: they return to the start value at the end ----
// Swings toward `punch` and back, about `vibrato` swings per second, fading out; elasticity 1
// swings as far past the start as toward the punch, 0 never past the start.
Tween DoPunchPosition(Transform& transform, const Vector3& punch, float duration, int vibrato = 10,
                      float elasticity = 1.0f);
Tween DoPunchScale(Transform& transform, const Vector3& punch, float duration, int vibrato = 10,
                   float elasticity = 1.0f);
// `punch` in Euler degrees, applied in local axes.
Tween DoPunchRotation(Transform& transform, const Vector3& punch, float duration, int vibrato = 10,
                      float elasticity = 1.0f);

// Jitters the local position within `strength` (per axis for the Vector3 form), changing direction
// about `vibrato` times per second and fading out; `randomness` (0..180 degrees) is how far each
// new direction may turn from straight back.
Tween DoShakePosition(Transform& transform, float duration, float strength = 1.0f,
                      int vibrato = 10, float randomness = 90.0f);
Tween DoShakePosition(Transform& transform, float duration, const Vector3& strength,
                      int vibrato = 10, float randomness = 90.0f);
// `strength` in Euler degrees, applied in local axes.
Tween DoShakeRotation(Transform& transform, float duration, float strength = 90.0f,
                      int vibrato = 10, float randomness = 90.0f);
Tween DoShakeRotation(Transform& transform, float duration, const Vector3& strength,
                      int vibrato = 10, float randomness = 90.0f);
