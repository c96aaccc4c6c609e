#pragma once
// Settings of a ParticleSystem, grouped by module. Plain data: the system reads them every frame,
// so they may be changed while it plays.

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Gradient.h"

// A value drawn per particle, uniformly between min and max (equal for a constant).
struct MinMaxFloat {
  float min = 0.0f;
  float max = 0.0f;
  MinMaxFloat() = default;
  MinMaxFloat(float constant) : min(constant), max(constant) {}
  MinMaxFloat(float min_, float max_) : min(min_), max(max_) {}
  // Draws from the engine's Random only when the range is not a constant.
  float Draw() const;
};

// A colour drawn per particle between two colours (equal for a constant).
struct MinMaxColor {
  Color min = Color::white;
  Color max = Color::white;
  MinMaxColor() = default;
  MinMaxColor(const Color& constant) : min(constant), max(constant) {}
  MinMaxColor(const Color& min_, const Color& max_) : min(min_), max(max_) {}
  Color Draw() const;
};

enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };
enum class ParticleSystemShapeType { Sphere, Cone, Box };

struct ParticleMainModule {
  // Length of one emission cycle in seconds (at least 0.05).
  float duration = 5.0f;
  bool loop = true;
  MinMaxFloat startLifetime = 5.0f;
  MinMaxFloat startSpeed = 5.0f;
  MinMaxFloat startSize = 1.0f;
  MinMaxColor startColor = Color::white;
  // Multiplies the engine's gravity (9.81 m/s^2 downwards in world space).
  float gravityModifier = 0.0f;
  // The live particle count never exceeds this; further emission is dropped.
  int maxParticles = 1000;
  ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
  bool playOnAwake = true;
  float simulationSpeed = 1.0f;
};

// `count` particles at `time` seconds into each cycle; repeated `cycles` times (0: for the whole
// cycle) every `interval` seconds (at least 0.001). Each repetition fires with `probability`
// (0 never, 1 always). Bursts at or after the cycle's end never fire.
struct ParticleBurst {
  float time = 0.0f;
  int count = 30;
  int cycles = 1;
  float interval = 0.01f;
  float probability = 1.0f;
};

struct ParticleEmissionModule {
  bool enabled = true;
  float rateOverTime = 10.0f;  // particles per second
  std::vector<ParticleBurst> bursts;
};

// Where particles start, in the system's local space, and which way they go: a sphere (outwards
// from the centre), a cone (from a disc of `radius` around +Z, opening by `angle` degrees) or a box
// of `boxSize` (along +Z). Disabled: from the centre along +Z.
struct ParticleShapeModule {
  bool enabled = true;
  ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
  float radius = 1.0f;
  float angle = 25.0f;
  Vector3 boxSize = Vector3::one;
};

// Tints each particle's start colour by the gradient at its normalised age.
struct ParticleColorOverLifetimeModule {
  bool enabled = false;
  Gradient color;
};

// Scales each particle's start size from startMultiplier at birth to endMultiplier at death.
struct ParticleSizeOverLifetimeModule {
  bool enabled = false;
  float startMultiplier = 1.0f;
  float endMultiplier = 0.0f;
};

// One live particle; position and velocity are in the system's simulation space.
struct Particle {
  Vector3 position;
  Vector3 velocity;
  Color startColor = Color::white;
  Color color = Color::white;
  float startSize = 1.0f;
  float size = 1.0f;
  float lifetime = 1.0f;  // seconds it lives in all
  float age = 0.0f;       // seconds since birth
};
