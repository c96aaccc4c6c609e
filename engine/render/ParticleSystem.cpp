/*
 * Simulates particles on the CPU, one time step per Simulate call. A step first ages and moves the
 * live particles, then walks the emission cycle and hands each covered stretch to EmitBetween,
 * which turns the rate and the bursts into Emit calls. Two flags steer this: emitting_ says the
 * cycle is running, while playing_ can outlast it until the last particle dies. Play, Stop and
 * Clear apply per-system work to the list that Affected gathers.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/render/RenderRegistry.h"

namespace {

constexpr float kMinDuration = 0.05f;
constexpr float kGravity = 9.81f;
constexpr float kMaxConeAngle = 89.9f;
constexpr float kMinBurstInterval = 0.001f;

bool Fires(const ParticleBurst& burst) {
  // Certain bursts return before drawing, so they leave the random sequence untouched.
  if (burst.probability >= 1.0f) return true;
  // Random::value() includes 1, so a strict comparison keeps probability 0 from ever firing.
  return burst.probability > 0.0f && Random::value() < burst.probability;
}

}  // namespace

// ---- life cycle ----

void ParticleSystem::OnEnable() {
  engine().System<RenderRegistry>().Add(*this);
  if (main.playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
  StopSelf(ParticleSystemStopBehavior::StopEmittingAndClear);
  engine().System<RenderRegistry>().Remove(*this);
}

void ParticleSystem::OnUpdate() { Simulate(Time::deltaTime()); }

// ---- playback ----

std::vector<ParticleSystem*> ParticleSystem::Affected(bool withChildren) {
  std::vector<ParticleSystem*> systems{this};
  if (!withChildren) return systems;
  for (ParticleSystem* child : GetComponentsInChildren<ParticleSystem>()) {
    // Systems on this same object are skipped, which keeps this one from being listed twice.
    if (&child->gameObject() != &gameObject()) systems.push_back(child);
  }
  return systems;
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* system : Affected(withChildren)) system->PlaySelf();
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  for (ParticleSystem* system : Affected(withChildren)) system->StopSelf(behavior);
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* system : Affected(withChildren)) system->particles_.clear();
}

void ParticleSystem::PlaySelf() {
  // Play during emission changes nothing. Once emission has ended it starts a new cycle from 0,
  // and particles still alive stay.
  if (emitting_) return;
  playing_ = true;
  emitting_ = true;
  time_ = 0.0f;
  rateCarry_ = 0.0f;
}

void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior) {
  playing_ = false;
  emitting_ = false;
  if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) particles_.clear();
}

float ParticleSystem::CycleLength() const {
  return main.duration >= kMinDuration ? main.duration : kMinDuration;  // NaN too
}

// ---- simulation ----

void ParticleSystem::Simulate(float deltaTime) {
  // A negative or NaN speed counts as 0, which freezes the system.
  const float speed = main.simulationSpeed > 0.0f ? main.simulationSpeed : 0.0f;
  const float dt = deltaTime * speed;
  // Written as a negation so that a NaN step is rejected too.
  if (!(dt > 0.0f)) return;
  // Ageing comes before emission, so particles born in this step stay at age 0 and at their start
  // position until the next one.
  Age(dt);
  const float cycle = CycleLength();
  float remaining = dt;
  // One step may cross cycle ends. With a looping 5 s cycle at 4.8 and a step of 0.5, it emits for
  // [4.8, 5), then restarts and emits for [0, 0.3).
  while (emitting_ && remaining > 0.0f) {
    const float left = cycle - time_;
    if (remaining < left) {
      EmitBetween(time_, time_ + remaining);
      time_ += remaining;
      break;
    }
    EmitBetween(time_, cycle);
    remaining -= left;
    if (main.loop) {
      time_ = 0.0f;
    } else {
      // Time rests at the cycle's end; the live particles go on ageing in later steps.
      time_ = cycle;
      emitting_ = false;
    }
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Age(float dt) {
  Vector3 gravity = Vector3::down * (kGravity * main.gravityModifier);
  if (main.simulationSpace == ParticleSystemSimulationSpace::Local) {
    // Gravity is defined in world space, so a rotated system needs it converted for its particles
    // to still fall downwards.
    gravity = transform().InverseTransformVector(gravity);
  }
  std::erase_if(particles_, [dt](Particle& p) {
    p.age += dt;
    // The negated test also removes particles whose lifetime is NaN. Removal keeps birth order,
    // which the trimming below relies on to find the oldest at the front.
    return !(p.age < p.lifetime);
  });
  for (Particle& p : particles_) {
    // Velocity is updated first, so position already uses the new value: from rest, 9.81 m/s^2
    // over 0.1 s gives 0.981 m/s and a move of 0.0981.
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    ApplyLifetimeModules(p);
  }
  // A lowered maximum drops the oldest particles.
  const size_t max = static_cast<size_t>(std::max(main.maxParticles, 0));
  if (particles_.size() > max) particles_.erase(particles_.begin(), particles_.end() - max);
}

void ParticleSystem::EmitBetween(float from, float to) {
  if (!emission.enabled) return;
  if (emission.rateOverTime > 0.0f) {
    // The fraction carries over between steps: at 10 per second and 0.016 s steps, each adds 0.16,
    // so the seventh reaches 1.12, emits one particle and keeps 0.12.
    rateCarry_ += emission.rateOverTime * (to - from);
    const float whole = std::floor(rateCarry_);
    rateCarry_ -= whole;
    // Whole particles above the maximum are dropped, not owed, since rateCarry_ has already given
    // them up.
    Emit(static_cast<int>(std::min(whole, static_cast<float>(main.maxParticles))));
  }
  for (const ParticleBurst& burst : emission.bursts) {
    const bool repeats = burst.interval > 0.0f && burst.cycles != 1;
    const float interval = std::max(burst.interval, kMinBurstInterval);
    if (!repeats) {
      // The range is half-open, so a burst on the border of two steps fires in the later one only.
      if (burst.time < from || burst.time >= to) continue;
      // Without a positive interval the repetitions fire together: 3 cycles of 30 ask for 90
      // particles at once, and 0 cycles counts as one.
      const int times = std::max(burst.cycles, 1);
      for (int i = 0; i < times; ++i) {
        if (Fires(burst)) Emit(burst.count);
      }
      continue;
    }
    // Repetition k fires at time + k * interval; start one early so rounding cannot skip one.
    const int before = Mathf::FloorToInt((from - burst.time) / interval);
    // With time 0, interval 0.5 and from 1.2, before is 2, so k starts at 1; 0.5 and 1.0 fail the
    // test against from, and 1.5 is the first candidate.
    for (int k = before > 0 ? before - 1 : 0; burst.cycles <= 0 || k < burst.cycles; ++k) {
      const float at = burst.time + static_cast<float>(k) * interval;
      // With cycles at 0 or below, this break is what ends the loop.
      if (at >= to || particleCount() >= main.maxParticles) break;
      if (at >= from && Fires(burst)) Emit(burst.count);
    }
  }
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count && particleCount() < main.maxParticles; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  Vector3 position, direction = Vector3::forward;
  if (shape.enabled) {
    switch (shape.shapeType) {
      case ParticleSystemShapeType::Sphere:
        direction = Random::onUnitSphere();
        // The cube root spreads particles evenly through the volume: half the radius holds an
        // eighth of it, and a draw of 0.125 maps to 0.5.
        position = direction * (shape.radius * std::cbrt(Random::value()));
        break;
      case ParticleSystemShapeType::Cone: {
        const Vector2 d = Random::insideUnitCircle();
        // The clamp stays below 90 degrees, where the tangent grows without bound.
        const float spread =
            std::tan(std::clamp(shape.angle, 0.0f, kMaxConeAngle) * Mathf::Deg2Rad);
        position = Vector3(d.x * shape.radius, d.y * shape.radius, 0.0f);
        // The same disc point sets position and tilt, so particles at the centre go straight and
        // those on the rim lean by the full angle.
        direction = Vector3(d.x * spread, d.y * spread, 1.0f).normalized();
        break;
      }
      case ParticleSystemShapeType::Box:
        position = Vector3(Random::Range(-0.5f, 0.5f) * shape.boxSize.x,
                           Random::Range(-0.5f, 0.5f) * shape.boxSize.y,
                           Random::Range(-0.5f, 0.5f) * shape.boxSize.z);
        break;
    }
  }
  Particle p;
  p.lifetime = main.startLifetime.Draw();
  Vector3 velocity = direction * main.startSpeed.Draw();
  p.startSize = main.startSize.Draw();
  p.startColor = main.startColor.Draw();
  // World particles are converted once, at birth, so later moves of the transform leave them
  // alone.
  if (main.simulationSpace == ParticleSystemSimulationSpace::World) {
    position = transform().TransformPoint(position);
    velocity = transform().TransformDirection(velocity);
  }
  p.position = position;
  p.velocity = velocity;
  // Sets colour and size for age 0, as Age will not reach this particle until the next step.
  ApplyLifetimeModules(p);
  particles_.push_back(p);
}

void ParticleSystem::ApplyLifetimeModules(Particle& p) const {
  // A lifetime of zero or less counts as fully aged, avoiding a division by zero. At age 1 of 4, t
  // is 0.25, and size multipliers 1 to 0 give 0.75.
  const float t = p.lifetime > 0.0f ? p.age / p.lifetime : 1.0f;
  // Both values restart from the birth values each time, so the modules' factors do not compound
  // over steps.
  p.color = p.startColor;
  if (colorOverLifetime.enabled) p.color = p.color * colorOverLifetime.color.Evaluate(t);
  p.size = p.startSize;
  if (sizeOverLifetime.enabled) {
    p.size *= Mathf::Lerp(sizeOverLifetime.startMultiplier, sizeOverLifetime.endMultiplier, t);
  }
}

Vector3 ParticleSystem::WorldPosition(const Particle& particle) const {
  if (main.simulationSpace == ParticleSystemSimulationSpace::World) return particle.position;
  return transform().TransformPoint(particle.position);
}
