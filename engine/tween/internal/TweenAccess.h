#pragma once
// TweenAccess: where a value tween reads its start value and writes its values. Values travel as
// Vector4 (float in x; Vector2 in xy; Vector3 in xyz; Color as rgba; Quaternion as xyzw) so the
// interpolation code is written once. Transform channels need no function objects at all.

#include <functional>
#include <variant>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

class Transform;

enum class TransformChannel : uint8_t {
  Position,
  LocalPosition,
  Rotation,
  LocalRotation,
  EulerAngles,
  LocalEulerAngles,
  LocalScale,
};

struct TransformAccess {
  Transform* transform = nullptr;  // valid while the tween's target (this transform) lives
  TransformChannel channel = TransformChannel::Position;
};

template <class T>
struct FunctionAccess {
  std::function<T()> get;
  std::function<void(T)> set;
};

using TweenAccess =
    std::variant<std::monostate, TransformAccess, FunctionAccess<float>, FunctionAccess<Vector2>,
                 FunctionAccess<Vector3>, FunctionAccess<Vector4>, FunctionAccess<Color>,
                 FunctionAccess<Quaternion>>;

// Bit per component of the packed value; a tween writes only the components in its mask.
inline constexpr uint8_t kMaskX = 1, kMaskY = 2, kMaskZ = 4, kMaskW = 8;
inline constexpr uint8_t kMaskAll = kMaskX | kMaskY | kMaskZ | kMaskW;

Vector4 ReadAccess(const TweenAccess& access);
// Writes the components in `mask`; the others keep what the target holds now.
void WriteAccess(const TweenAccess& access, const Vector4& value, uint8_t mask = kMaskAll);
// The value is a rotation (slerped, composed by multiplication).
bool IsRotationAccess(const TweenAccess& access);

inline Vector4 Pack(float v) { return {v, 0, 0, 0}; }
inline Vector4 Pack(const Vector2& v) { return {v.x, v.y, 0, 0}; }
inline Vector4 Pack(const Vector3& v) { return {v.x, v.y, v.z, 0}; }
inline Vector4 Pack(const Vector4& v) { return v; }
inline Vector4 Pack(const Color& c) { return {c.r, c.g, c.b, c.a}; }
inline Vector4 Pack(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion UnpackQuaternion(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }
