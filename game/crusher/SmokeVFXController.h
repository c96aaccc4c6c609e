#pragma once
// SmokeVFXController: a pooled smoke puff. Playing it starts its particle system and returns the
// effect to the pool (deactivates its object) after the given delay.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"

class ParticleSystem;

class SmokeVFXController : public Behaviour {
 public:
  // ---- scene setting ----
  // Chance that a play emits the first burst.
  float vfxProbability = 0.7f;

  // The running play routine; public so a user can stop it before reusing the effect.
  RoutineHandle playSmokeCoroutine;

  // Colour over lifetime: the colour throughout, alpha 0.3 -> 0.4 (at 0.4) -> 0.
  void SetSmokeColour(const Color& value);
  void PlaySmokeVFX(float disableDelay);
  // Stops the play routine if one runs.
  void ResetSelf();

  ParticleSystem* Particles() const { return ps.get(); }

 protected:
  void OnCreate() override;

 private:
  Routine PlaySmokeRoutine(float disableDelay);

  Ref<ParticleSystem> ps;
};
