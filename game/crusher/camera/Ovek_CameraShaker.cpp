/*
 * Keeps one shake routine running while trauma is above zero. The calls that add or set a shake
 * all end in AddShake, which starts the routine only when isShaking is false, so overlapping
 * shakes feed the same one. The routine and its per-axis step share trauma, the noise coordinates
 * and the resting rotation.
 */
#include "game/crusher/camera/Ovek_CameraShaker.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/framework/MB_Utilities.h"
#include "game/framework/Math_Utilities.h"
#include "game/framework/Yield_Utilities.h"

namespace Ovek_Framework {

void Ovek_CameraShaker::OnCreate() {
  Singleton::OnCreate();
  rng = Ovek_Rng(seed);
  initialMagnitudeReduction = magnitudeReduction;
}

void Ovek_CameraShaker::OnDisable() {
  // Disabling just the component on an active object changes nothing here. When the object is
  // inactive the flag must be cleared, or AddShake would never start a new routine.
  if (!isShaking || gameObject().activeInHierarchy()) return;
  isShaking = false;
  if (Transform* camera = targetCamera.get()) camera->SetLocalRotation(restRotation);
}

void Ovek_CameraShaker::AddShake(float magnitude) {
  trauma = Mathf::Clamp(trauma + magnitude, 0.0f, 1.0f);
  if (!isShaking) StartRoutine(ShakeRoutine());
}

void Ovek_CameraShaker::AddClampShake(float magnitude, float max) {
  if (trauma >= max) return;
  // With trauma 0.5, a magnitude of 0.4 and max 0.7, only 0.2 is added.
  AddShake(Mathf::Min(magnitude, max - trauma));
}

void Ovek_CameraShaker::AddLimitedShake(float magnitude) {
  if (magnitude <= trauma) return;
  AddShake(magnitude - trauma);
}

void Ovek_CameraShaker::SetShake(float magnitude) {
  // Zeroing first makes the result the magnitude itself and not a sum; a running routine carries
  // on with the new value.
  trauma = 0.0f;
  AddShake(Mathf::Clamp(magnitude, 0.0f, 1.0f));
}

void Ovek_CameraShaker::ShakeFor(float magnitude, float duration) {
  // The value saved at creation is used, not the current one, which an overlapping call may
  // already have set to zero.
  const float remembered = initialMagnitudeReduction;
  magnitudeReduction = 0.0f;
  AddShake(magnitude);
  Ref<Ovek_CameraShaker> self(this);
  MB_Utilities::Execute(duration, [self, remembered] {
    if (Ovek_CameraShaker* shaker = self.get()) shaker->magnitudeReduction = remembered;
  });
}

float Ovek_CameraShaker::Strength(float value) const {
  switch (shakeReductionType) {
    case ShakeReductionType::Linear: return value;
    case ShakeReductionType::Quadratic: return value * value;
    case ShakeReductionType::Cubic: return value * value * value;
  }
  // A value outside the enumerators counts as linear. For trauma 0.5 the three types give 0.5,
  // 0.25 and 0.125.
  return value;
}

Routine Ovek_CameraShaker::ShakeRoutine() {
  // The routine runs on this behaviour, so `this` outlives it; the camera may not.
  if (Transform* camera = targetCamera.get()) restRotation = camera->localRotation();
  // Starting the axes 20 apart makes them sample different noise, so they do not swing in unison.
  noiseOffset = Vector3(0.0f, 20.0f, 40.0f);
  isShaking = true;
  for (;;) {
    Transform* camera = targetCamera.get();
    // Written as a negated comparison so that a NaN trauma also ends the shake.
    if (!(trauma > 0.0f)) {
      isShaking = false;
      if (camera) camera->SetLocalRotation(restRotation);
      co_return;
    }
    if (camera) {
      // Each step starts again from rest; otherwise the offsets would add up and the camera would
      // drift.
      camera->SetLocalRotation(restRotation);
      TickAxis(0);
      TickAxis(1);
      TickAxis(2);
    }
    noiseOffset += Vector3::one * noiseSpeed;
    trauma -= magnitudeReduction * Time::fixedDeltaTime();
    co_await Yield_Utilities::FixedUpdate();
  }
}

void Ovek_CameraShaker::TickAxis(int axis) {
  Transform* camera = targetCamera.get();
  if (!camera) return;
  const float c = noiseOffset[axis];
  const float direction = shakeMethod == ShakeMethod::Noise
                              ? Math_Utilities::Remap(Mathf::PerlinNoise(c, c), 0.0f, 1.0f, -1.0f, 1.0f)
                              : rng.RollRandomFloatMinusOneToOne();
  Vector3 euler = camera->localEulerAngles();
  // With trauma 0.5, Quadratic and a maxShake of 15, the axis turns by at most 15 x 0.25 = 3.75
  // degrees.
  euler[axis] += direction * maxShake[axis] * Strength(trauma);
  camera->SetLocalEulerAngles(euler);
}

}  // namespace Ovek_Framework
