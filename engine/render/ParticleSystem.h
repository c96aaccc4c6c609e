#pragma once
// ParticleSystem: simple CPU particles, simulated in OnUpdate with the scaled frame time.
//
// Play() starts an emission cycle of main.duration seconds: the emission module emits
// rateOverTime particles per second and its bursts at their times; with main.loop the cycle
// repeats. Stop(StopEmitting) ends emission and lets the live particles finish their lives;
// Stop(StopEmittingAndClear) also removes them. isPlaying() holds from Play() until Stop(), or,
// without loop, until the cycle is over and the last particle has died. Emit(n) adds particles at
// once, playing or not. Play, Stop and Clear reach the particle systems of active child objects too
// unless withChildren is false.
//
// With playOnAwake the system plays whenever it becomes live; when it stops being live (disabled,
// object deactivated) it stops and clears, so nothing is left hanging in the air.
// Particles are kept in main.simulationSpace: Local particles follow the system's transform,
// World particles stay where they were born. Random draws go through the engine's Random.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleModules.h"

class ParticleSystem : public Behaviour {
 public:
  ParticleMainModule main;
  ParticleEmissionModule emission;
  ParticleShapeModule shape;
  ParticleColorOverLifetimeModule colorOverLifetime;
  ParticleSizeOverLifetimeModule sizeOverLifetime;

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true,
            ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Stop(ParticleSystemStopBehavior behavior) { Stop(true, behavior); }
  // Removes every live particle; playback goes on.
  void Clear(bool withChildren = true);
  // Emits `count` particles now (up to main.maxParticles).
  void Emit(int count);
  // Advances the system by `deltaTime` seconds (OnUpdate calls it with the frame time).
  void Simulate(float deltaTime);

  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  bool isStopped() const { return !playing_ && particles_.empty(); }
  // Emitting or still showing particles.
  bool IsAlive() const { return emitting_ || !particles_.empty(); }
  // Seconds into the current emission cycle.
  float time() const { return time_; }

  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Live particles in simulation space, oldest first.
  const std::vector<Particle>& particles() const { return particles_; }
  // A particle's position in world space, whatever the simulation space.
  Vector3 WorldPosition(const Particle& particle) const;

  // Material the particles are drawn with; null draws them with the renderer's default.
  const std::shared_ptr<Material>& material() const { return material_; }
  void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  std::vector<ParticleSystem*> Affected(bool withChildren);
  void PlaySelf();
  void StopSelf(ParticleSystemStopBehavior behavior);
  void Age(float deltaTime);
  // Emission for cycle time [from, to).
  void EmitBetween(float from, float to);
  void EmitOne();
  // Colour and size for the particle's age.
  void ApplyLifetimeModules(Particle& p) const;
  float CycleLength() const;

  std::vector<Particle> particles_;
  std::shared_ptr<Material> material_;
  float time_ = 0.0f;
  float rateCarry_ = 0.0f;  // fractional particles owed by rateOverTime
  bool playing_ = false;
  bool emitting_ = false;
};
