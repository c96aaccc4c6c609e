/*
 * Moves tween values between their packed Vector4 form and the place they live, either a Transform
 * channel or a getter and setter pair. ReadAccess and WriteAccess visit the variant and choose the
 * conversion from the alternative it holds. A partial mask makes a write read the current value
 * first.
 */
#include "engine/tween/internal/TweenAccess.h"

#include <type_traits>

#include "engine/core/Transform.h"

namespace {
// Merges several lambdas into one callable, so std::visit picks the branch by ordinary overload
// resolution.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

Vector4 ReadTransform(const TransformAccess& a) {
  const Transform& t = *a.transform;
  switch (a.channel) {
    case TransformChannel::Position: return Pack(t.position());
    case TransformChannel::LocalPosition: return Pack(t.localPosition());
    case TransformChannel::Rotation: return Pack(t.rotation());
    case TransformChannel::LocalRotation: return Pack(t.localRotation());
    case TransformChannel::EulerAngles: return Pack(t.eulerAngles());
    case TransformChannel::LocalEulerAngles: return Pack(t.localEulerAngles());
    case TransformChannel::LocalScale: return Pack(t.localScale());
  }
  return {};
}

void WriteTransform(const TransformAccess& a, const Vector4& v) {
  Transform& t = *a.transform;
  switch (a.channel) {
    case TransformChannel::Position: t.SetPosition(v.xyz()); return;
    case TransformChannel::LocalPosition: t.SetLocalPosition(v.xyz()); return;
    // Interpolated components need not form a unit quaternion, so the length is restored before
    // the transform gets it.
    case TransformChannel::Rotation: t.SetRotation(UnpackQuaternion(v).normalized()); return;
    case TransformChannel::LocalRotation: t.SetLocalRotation(UnpackQuaternion(v).normalized()); return;
    case TransformChannel::EulerAngles: t.SetEulerAngles(v.xyz()); return;
    case TransformChannel::LocalEulerAngles: t.SetLocalEulerAngles(v.xyz()); return;
    case TransformChannel::LocalScale: t.SetLocalScale(v.xyz()); return;
  }
}

template <class T>
T Unpack(const Vector4& v) {
  if constexpr (std::is_same_v<T, float>) {
    return v.x;
  } else if constexpr (std::is_same_v<T, Vector2>) {
    return {v.x, v.y};
  } else if constexpr (std::is_same_v<T, Vector3>) {
    return v.xyz();
  } else if constexpr (std::is_same_v<T, Vector4>) {
    return v;
  } else if constexpr (std::is_same_v<T, Color>) {
    return {v.x, v.y, v.z, v.w};
  } else {
    // Quaternion is the one accessor type left at this point; a new type in the variant would land
    // here too unless given its own branch.
    return UnpackQuaternion(v).normalized();
  }
}

Vector4 ReadUnmasked(const TweenAccess& access) {
  return std::visit(Overloaded{
                        [](const std::monostate&) { return Vector4{}; },
                        [](const TransformAccess& a) { return ReadTransform(a); },
                        [](const auto& f) { return Pack(f.get()); },
                    },
                    access);
}
}  // namespace

Vector4 ReadAccess(const TweenAccess& access) { return ReadUnmasked(access); }

void WriteAccess(const TweenAccess& access, const Vector4& value, uint8_t mask) {
  Vector4 v = value;
  // A full mask skips the extra read, so the getter is not called on such writes.
  if (mask != kMaskAll) {
    // Reading at write time keeps changes others made to the unmasked components. With kMaskW, a
    // value of (0, 0, 0, 0.5) over a current (1, 0.2, 0.2, 1) writes (1, 0.2, 0.2, 0.5).
    const Vector4 now = ReadUnmasked(access);
    if (!(mask & kMaskX)) v.x = now.x;
    if (!(mask & kMaskY)) v.y = now.y;
    if (!(mask & kMaskZ)) v.z = now.z;
    if (!(mask & kMaskW)) v.w = now.w;
  }
  std::visit(Overloaded{
                 [](const std::monostate&) {},
                 [&v](const TransformAccess& a) { WriteTransform(a, v); },
                 [&v]<class T>(const FunctionAccess<T>& f) { f.set(Unpack<T>(v)); },
             },
             access);
}

// Euler channels answer false: their angles are handled as plain vectors, so a turn past 360
// degrees is not reduced to the shortest way.
bool IsRotationAccess(const TweenAccess& access) {
  if (const auto* a = std::get_if<TransformAccess>(&access)) {
    return a->channel == TransformChannel::Rotation || a->channel == TransformChannel::LocalRotation;
  }
  return std::holds_alternative<FunctionAccess<Quaternion>>(access);
}
