/*
 * Builds the tween behind each transform shortcut. The public functions choose a channel, an end
 * value and sometimes an axis mask, then pass them to Move, Jump, Rotate, Punch or Shake, which
 * select the shape and fill in its parameters. All paths end in Make, which creates the core, ties
 * it to the transform and hands it back to be wrapped in a Tween handle. No transform value is
 * read or written here, so a shortcut can be called well before its tween starts.
 */
#include "engine/tween/TransformTweens.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/tween/internal/TweenFactory.h"

namespace {
using Channel = TransformChannel;

// Returns the core rather than a handle, so that callers can still set shape parameters on it
// before anyone else sees the tween.
TweenerCore& Make(Transform& transform, Channel channel, TweenShape shape, const Vector4& endInput,
                  float duration, uint8_t mask = kMaskAll) {
  TweenerCore& core = MakeTweener(TransformAccess{&transform, channel}, endInput, duration);
  core.shape = shape;
  core.mask = mask;
  // The access keeps only the transform's address, so this token is what lets the tween notice
  // that the object is gone.
  core.target = transform.lifeToken();
  return core;
}

Tween Move(Transform& t, Channel channel, const Vector4& end, float duration, uint8_t mask) {
  return Tween(Make(t, channel, TweenShape::Lerp, end, duration, mask));
}

Tween Jump(Transform& t, Channel channel, const Vector3& end, float power, int jumps, float duration) {
  TweenerCore& core = Make(t, channel, TweenShape::Jump, Pack(end), duration);
  core.params.power = power;
  // Zero or negative jump counts become one hop, so the path has at least one parabola.
  core.params.count = std::max(1, jumps);
  return Tween(core);
}

Tween Rotate(Transform& t, bool local, const Vector3& euler, float duration, RotateMode mode) {
  // Euler angles are tweened as plain numbers here, so an end of 720 degrees stays two full turns.
  // A quaternion cannot hold whole turns: 720 degrees would equal no rotation at all.
  if (mode == RotateMode::FastBeyond360) {
    return Move(t, local ? Channel::LocalEulerAngles : Channel::EulerAngles, Pack(euler), duration,
                kMaskAll);
  }
  return Move(t, local ? Channel::LocalRotation : Channel::Rotation, Pack(Quaternion::Euler(euler)),
              duration, kMaskAll);
}

// Oscillations over the whole tween: `perSecond` of them each second, at least `least`.
int Oscillations(int perSecond, float duration, int least) {
  // For example, 10 per second over 0.5 s gives 5. Over 0.04 s the product 0.4 rounds to 0 and the
  // clamp lifts it to `least`, so a very short tween still swings.
  const int count = Mathf::RoundToInt(static_cast<float>(perSecond) * duration);
  return std::clamp(count, least, 100000);
}

Tween Punch(Transform& t, Channel channel, const Vector3& punch, float duration, int vibrato,
            float elasticity) {
  // The end value holds the punch offset from the start, not a destination.
  TweenerCore& core = Make(t, channel, TweenShape::Punch, Pack(punch), duration);
  core.params.count = Oscillations(vibrato, duration, 1);
  core.params.elasticity = Mathf::Clamp01(elasticity);
  return Tween(core);
}

Tween Shake(Transform& t, Channel channel, const Vector3& strength, float duration, int vibrato,
            float randomness) {
  TweenerCore& core = Make(t, channel, TweenShape::Shake, Pack(strength), duration);
  // A shake gets at least two oscillations where a punch gets one.
  core.params.count = Oscillations(vibrato, duration, 2);
  core.params.randomness = Mathf::Clamp(randomness, 0.0f, 180.0f);
  // Serials grow by one, so multiplying spreads neighbours apart: serial 1 gives 0x9E3779B1 and
  // serial 2 gives 0x3C6EF362 after the cut to 32 bits. The factor is odd, so two serials share a
  // seed only if their low 32 bits match.
  core.params.seed = static_cast<uint32_t>(core.serial * 0x9E3779B1u);
  return Tween(core);
}
}  // namespace

Tween DoMove(Transform& t, const Vector3& end, float d) { return Move(t, Channel::Position, Pack(end), d, kMaskAll); }
// The zeros are fillers for the axes outside the mask. With kMaskAll in its place the tween would
// also pull y and z to 0.
Tween DoMoveX(Transform& t, float x, float d) { return Move(t, Channel::Position, {x, 0, 0, 0}, d, kMaskX); }
Tween DoMoveY(Transform& t, float y, float d) { return Move(t, Channel::Position, {0, y, 0, 0}, d, kMaskY); }
Tween DoMoveZ(Transform& t, float z, float d) { return Move(t, Channel::Position, {0, 0, z, 0}, d, kMaskZ); }
Tween DoLocalMove(Transform& t, const Vector3& end, float d) {
  return Move(t, Channel::LocalPosition, Pack(end), d, kMaskAll);
}
Tween DoLocalMoveX(Transform& t, float x, float d) { return Move(t, Channel::LocalPosition, {x, 0, 0, 0}, d, kMaskX); }
Tween DoLocalMoveY(Transform& t, float y, float d) { return Move(t, Channel::LocalPosition, {0, y, 0, 0}, d, kMaskY); }
Tween DoLocalMoveZ(Transform& t, float z, float d) { return Move(t, Channel::LocalPosition, {0, 0, z, 0}, d, kMaskZ); }

Tween DoJump(Transform& t, const Vector3& end, float jumpPower, int numJumps, float d) {
  return Jump(t, Channel::Position, end, jumpPower, numJumps, d);
}
Tween DoLocalJump(Transform& t, const Vector3& end, float jumpPower, int numJumps, float d) {
  return Jump(t, Channel::LocalPosition, end, jumpPower, numJumps, d);
}

Tween DoBlendableMoveBy(Transform& t, const Vector3& by, float d) {
  // Here the end value is the distance to add, which is why the shape is Additive and not the Lerp
  // that Move would set.
  return Tween(Make(t, Channel::Position, TweenShape::Additive, Pack(by), d));
}

Tween DoRotate(Transform& t, const Vector3& euler, float d, RotateMode mode) {
  return Rotate(t, false, euler, d, mode);
}
Tween DoLocalRotate(Transform& t, const Vector3& euler, float d, RotateMode mode) {
  return Rotate(t, true, euler, d, mode);
}
Tween DoRotateQuaternion(Transform& t, const Quaternion& end, float d) {
  // Callers may pass a quaternion of any length, so it is scaled to unit length first; Rotate
  // builds its own from Euler angles and skips this step.
  return Move(t, Channel::Rotation, Pack(end.normalized()), d, kMaskAll);
}
Tween DoLocalRotateQuaternion(Transform& t, const Quaternion& end, float d) {
  return Move(t, Channel::LocalRotation, Pack(end.normalized()), d, kMaskAll);
}

Tween DoScale(Transform& t, const Vector3& end, float d) { return Move(t, Channel::LocalScale, Pack(end), d, kMaskAll); }
// All three axes get the same end, so an uneven scale becomes even: (1, 2, 1) with an end of 3
// finishes at (3, 3, 3).
Tween DoScale(Transform& t, float end, float d) { return DoScale(t, Vector3(end, end, end), d); }

Tween DoPunchPosition(Transform& t, const Vector3& punch, float d, int vibrato, float elasticity) {
  return Punch(t, Channel::LocalPosition, punch, d, vibrato, elasticity);
}
Tween DoPunchScale(Transform& t, const Vector3& punch, float d, int vibrato, float elasticity) {
  return Punch(t, Channel::LocalScale, punch, d, vibrato, elasticity);
}
Tween DoPunchRotation(Transform& t, const Vector3& punch, float d, int vibrato, float elasticity) {
  // The punch stays in Euler degrees although the channel is a rotation. Lerp moves on this
  // channel pack a quaternion instead, so the two kinds of end value must not be mixed up.
  return Punch(t, Channel::LocalRotation, punch, d, vibrato, elasticity);
}

Tween DoShakePosition(Transform& t, float d, float strength, int vibrato, float randomness) {
  // A single strength shakes z as much as x and y; use the Vector3 form with a zero to keep an
  // axis still.
  return Shake(t, Channel::LocalPosition, Vector3(strength, strength, strength), d, vibrato, randomness);
}
Tween DoShakePosition(Transform& t, float d, const Vector3& strength, int vibrato, float randomness) {
  return Shake(t, Channel::LocalPosition, strength, d, vibrato, randomness);
}
Tween DoShakeRotation(Transform& t, float d, float strength, int vibrato, float randomness) {
  return Shake(t, Channel::LocalRotation, Vector3(strength, strength, strength), d, vibrato, randomness);
}
Tween DoShakeRotation(Transform& t, float d, const Vector3& strength, int vibrato, float randomness) {
  return Shake(t, Channel::LocalRotation, strength, d, vibrato, randomness);
}
