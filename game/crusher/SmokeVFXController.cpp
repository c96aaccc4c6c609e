/*
 * Starts a one-shot particle effect and switches its own object off after a delay. Creation caches
 * the particle system that the colour and play calls use. Without one, the colour call does
 * nothing, while a play still waits and deactivates the object.
 */
#include "game/crusher/SmokeVFXController.h"

#include "engine/core/GameObject.h"
#include "engine/render/Gradient.h"
#include "engine/render/ParticleSystem.h"
#include "game/framework/Yield_Utilities.h"

using Ovek_Framework::Yield_Utilities;

void SmokeVFXController::OnCreate() {
  ps = GetComponent<ParticleSystem>();
  if (ParticleSystem* system = ps.get(); system && !system->emission.bursts.empty()) {
    system->emission.bursts.front().probability = vfxProbability;
  }
}

void SmokeVFXController::SetSmokeColour(const Color& value) {
  ParticleSystem* system = ps.get();
  if (!system) return;
  system->colorOverLifetime.enabled = true;
  system->colorOverLifetime.color =
      Gradient({{value, 0.0f}, {value, 1.0f}}, {{0.3f, 0.0f}, {0.4f, 0.4f}, {0.0f, 1.0f}});
}

void SmokeVFXController::PlaySmokeVFX(float disableDelay) {
  // The handle keeps only the latest routine, so call ResetSelf before replaying; otherwise the
  // earlier delay still switches the object off.
  playSmokeCoroutine = StartRoutine(PlaySmokeRoutine(disableDelay));
}

void SmokeVFXController::ResetSelf() {
  if (playSmokeCoroutine.IsRunning()) StopRoutine(playSmokeCoroutine);
}

Routine SmokeVFXController::PlaySmokeRoutine(float disableDelay) {
  if (ParticleSystem* system = ps.get()) system->Play();
  co_await Yield_Utilities::Get(disableDelay);
  gameObject().SetActive(false);
}
