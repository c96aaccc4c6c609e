#pragma once
// Ovek_CameraShaker: a trauma-based camera shake. Additions raise `trauma` (kept within 0..1); while
// it is above 0 a routine turns the camera's local rotation, once per physics step, away from the
// rotation it had when the shake began, by up to maxShake degrees per axis scaled by the strength
// (trauma, trauma squared or cubed), and lets trauma decay by magnitudeReduction per second.
// Direction values come from Perlin noise along a moving coordinate or from the shaker's own
// seeded generator.

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/framework/Ovek_Rng.h"
#include "game/framework/Singleton.h"

namespace Ovek_Framework {

enum class ShakeMethod : int32_t { Noise = 0, Random = 1 };
enum class ShakeReductionType : int32_t { Linear = 0, Quadratic = 1, Cubic = 2 };

class Ovek_CameraShaker : public Singleton<Ovek_CameraShaker> {
 public:
  // ---- scene settings ----
  Ref<Transform> targetCamera;                  // shaken by its local rotation
  Vector3 maxShake{15.0f, 15.0f, 15.0f};        // degrees about local x, y, z at full strength
  int32_t seed = 0;
  ShakeMethod shakeMethod = ShakeMethod::Noise;
  ShakeReductionType shakeReductionType = ShakeReductionType::Quadratic;
  float magnitudeReduction = 0.5f;              // trauma lost per second
  float noiseSpeed = 0.2f;                      // noise coordinate advance per physics step
  // ---- test settings ----
  float m_testShakeAmount = 0.2f;
  float m_testShakeDuration = 1.0f;

  // ---- state ----
  bool isShaking = false;
  float trauma = 0.0f;
  float initialMagnitudeReduction = 0.0f;
  Vector3 noiseOffset;

  void AddShake(float magnitude);
  // Adds at most up to `max`; nothing when trauma is already there.
  void AddClampShake(float magnitude, float max);
  // Raises trauma to `magnitude` when it is lower.
  void AddLimitedShake(float magnitude);
  void SetShake(float magnitude);
  // Shakes at `magnitude` without decay for `duration` seconds, then decays as set in the scene.
  void ShakeFor(float magnitude, float duration);

  void Shake() { AddShake(m_testShakeAmount); }
  void ShakeForTest() { ShakeFor(m_testShakeAmount, m_testShakeDuration); }

  // Strength for a trauma under the reduction type.
  float Strength(float value) const;

 protected:
  void OnCreate() override;
  // Deactivation ends the shake routine: the camera goes back to rest and a later addition starts
  // a new routine.
  void OnDisable() override;

 private:
  Routine ShakeRoutine();
  void TickAxis(int axis);

  Ovek_Rng rng;
  Quaternion restRotation;
};

}  // namespace Ovek_Framework
