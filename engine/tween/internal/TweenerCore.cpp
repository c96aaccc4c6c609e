/*
 * Moves one value from its start to its end, or along a shape around its start. Startup, or
 * MakeFrom ahead of it, reads the current value and settles both ends; Render turns local time
 * into eased progress; Apply computes the value for the shape and writes it through the mask.
 * Rotations travel as quaternions packed into the same vectors, so they are composed or slerped
 * instead of added. The additive shape alone depends on what earlier calls applied.
 */
#include "engine/tween/internal/TweenerCore.h"

#include "engine/math/Quaternion.h"
#include "engine/tween/internal/TweenShapes.h"

namespace {
Vector4 Blend(const Vector4& base, const Vector4& over, uint8_t mask) {
  return {(mask & kMaskX) ? over.x : base.x, (mask & kMaskY) ? over.y : base.y,
          (mask & kMaskZ) ? over.z : base.z, (mask & kMaskW) ? over.w : base.w};
}

Vector4 Compose(const Vector4& a, const Vector4& b) {
  return Pack(UnpackQuaternion(a) * UnpackQuaternion(b));
}
}  // namespace

Vector4 TweenerCore::SettledEnd(const Vector4& from) const {
  // Components outside the mask take the start value, so their change is zero.
  if (!relative) return Blend(from, endInput, mask);
  if (IsRotationAccess(access)) return Compose(from, endInput);
  return Blend(from, from + endInput, mask);
}

void TweenerCore::Startup() {
  if (from_) return;  // both ends were settled by MakeFrom
  start = ReadAccess(access);
  applied_ = Vector4::zero;
  switch (shape) {
    case TweenShape::Lerp:
    case TweenShape::Jump: end = SettledEnd(start); break;
    case TweenShape::Punch:
    // These shapes return to the start; endInput holds their amplitude, not a destination.
    case TweenShape::Shake: end = start; break;
    case TweenShape::Additive: end = endInput; break;
  }
}

bool TweenerCore::MakeFrom(bool relativeFrom) {
  if (shape != TweenShape::Lerp || started) return false;
  if (TargetDead()) {
    KillSilently();
    return true;
  }
  // The current value becomes the end, and endInput now describes the start. With a value of 10
  // and an input of 3, the start is 13 when relativeFrom is set and 3 otherwise.
  end = ReadAccess(access);
  const bool keep = relative;
  // SettledEnd reads the relative member, so it is swapped for this one call and then restored.
  relative = relativeFrom;
  start = SettledEnd(end);
  relative = keep;
  from_ = true;
  Write(start);
  return true;
}

bool TweenerCore::Render(int64_t /*fromLoop*/, int64_t toLoop, double local, uint64_t /*stamp*/) {
  const double p = duration > 0 ? local / duration : 1.0;
  // Odd yoyo loops run backwards: p = 0.25 in loop 1 evaluates the ease at 0.75.
  const bool forward = loopType != LoopType::Yoyo || toLoop % 2 == 0;
  Apply(ease.Evaluate(static_cast<float>(forward ? p : 1.0 - p)), toLoop);
  return !killed;
}

// If the ease gives 0 at 0, an additive tween takes back exactly what it has added so far.
void TweenerCore::RewindContent() { Apply(ease.Evaluate(0.0f), 0); }

void TweenerCore::Apply(float e, int64_t loopIndex) {
  // The target may have died since the frame's check (a callback destroyed it at once).
  if (TargetDead()) {
    KillSilently();
    return;
  }
  const bool rotation = IsRotationAccess(access);
  // Incremental loops carry the whole change once per finished loop (not for rotations).
  const float carried = loopType == LoopType::Incremental && !rotation ? static_cast<float>(loopIndex) : 0.0f;
  // For an incremental float from 0 to 10, e = 0.5 in loop 2 gives 0 + 10 * 2.5 = 25.
  const Vector4 change = end - start;
  switch (shape) {
    case TweenShape::Lerp:
      if (rotation) {
        Write(Pack(Quaternion::SlerpUnclamped(UnpackQuaternion(start), UnpackQuaternion(end), e)));
      } else {
        Write(start + change * (e + carried));
      }
      return;
    case TweenShape::Jump: {
      Vector4 value = start + change * (e + carried);
      // The height uses e without the carried loops, so the hops repeat in each loop while the
      // base path moves on.
      value.y += JumpHeight(e, params.power, params.count);
      Write(value);
      return;
    }
    case TweenShape::Punch: {
      const Vector4 offset = endInput * PunchFactor(e, params.count, params.elasticity);
      Write(rotation ? Compose(start, Pack(Quaternion::Euler(offset.xyz()))) : start + offset);
      return;
    }
    case TweenShape::Shake: {
      const Vector3 offset =
          ShakeOffset(e, endInput.xyz(), params.count, params.randomness, params.seed);
      Write(rotation ? Compose(start, Pack(Quaternion::Euler(offset))) : start + Vector4(offset));
      return;
    }
    case TweenShape::Additive: {
      const Vector4 total = endInput * (e + carried);
      // Only the difference since the last call is added: with 4 applied and a total of 6, the
      // value grows by 2, which keeps changes made by others.
      const Vector4 step = total - applied_;
      applied_ = total;
      Write(ReadAccess(access) + step);
      return;
    }
  }
}

void TweenerCore::Write(const Vector4& value) { WriteAccess(access, value, mask); }

void TweenerCore::Clear() {
  TweenCore::Clear();
  access = std::monostate{};
  shape = TweenShape::Lerp;
  params = ShapeParams{};
  mask = kMaskAll;
  relative = false;
  endInput = start = end = applied_ = Vector4::zero;
  from_ = false;
}
