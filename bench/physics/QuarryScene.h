#pragma once
// A quarry-like physics scene for the benchmarks: layers of unit blocks (static colliders under one
// parent), gems (small dynamic boxes) dropped over the middle, and trigger volumes swept across
// the top by code every physics step.

#include <cmath>
#include <random>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

namespace quarry {

constexpr int kLayers = 4;

// `count` blocks in kLayers square layers; the top layer's tops are the plane y = 0, centred on
// the origin. Returns the side length of a layer.
inline int BuildBlocks(Engine& engine, int count) {
  const int side = static_cast<int>(std::lround(std::sqrt(count / static_cast<double>(kLayers))));
  GameObject& pit = engine.CreateObject("Pit");
  engine.BeginBuild();
  for (int layer = 0; layer < kLayers; ++layer) {
    for (int x = 0; x < side; ++x) {
      for (int z = 0; z < side; ++z) {
        GameObject& block = engine.CreateObject("Block", &pit.transform());
        block.transform().SetLocalPosition(
            {x - side * 0.5f + 0.5f, -0.5f - layer, z - side * 0.5f + 0.5f});
        block.AddComponent<BoxCollider>();
      }
    }
  }
  engine.EndBuild();
  return side;
}

// Relaunches its gem whenever it has come to rest, so that the gems keep moving and landing.
class Hopper : public Behaviour {
 public:
  explicit Hopper(unsigned seed) : random_(seed) {}

 protected:
  void OnFixedUpdate() override {
    auto* rb = GetComponent<Rigidbody>();
    if (rb->velocity().sqrMagnitude() > 0.04f && !rb->IsSleeping()) {
      still_ = 0;
      return;
    }
    if (++still_ < 10) return;
    std::uniform_real_distribution<float> sideways(-1.5f, 1.5f);
    rb->AddForce({sideways(random_), 4.0f, sideways(random_)}, ForceMode::VelocityChange);
    still_ = 0;
  }

 private:
  std::mt19937 random_;
  int still_ = 0;
};

// `count` gems dropped from up to 3 m over the middle `area` x `area` square.
inline void DropGems(Engine& engine, int count, float area, bool keepMoving) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> across(-area * 0.5f, area * 0.5f);
  std::uniform_real_distribution<float> height(0.5f, 3.0f);
  for (int i = 0; i < count; ++i) {
    GameObject& gem = engine.CreateObject("Gem");
    gem.transform().SetPosition({across(random), height(random), across(random)});
    gem.AddComponent<BoxCollider>().SetSize({0.3f, 0.3f, 0.3f});
    gem.AddComponent<Rigidbody>().SetMass(0.2f);
    if (keepMoving) gem.AddComponent<Hopper>(static_cast<unsigned>(i));
  }
}

// A trigger volume that code moves back and forth along X every physics step.
class Sweeper : public Behaviour {
 public:
  Sweeper(Vector3 centre, float reach, float phase)
      : centre_(centre), reach_(reach), phase_(phase) {}

 protected:
  void OnFixedUpdate() override {
    phase_ += 0.02f;
    transform().SetPosition(centre_ + Vector3(std::sin(phase_) * reach_, 0, 0));
  }

 private:
  Vector3 centre_;
  float reach_;
  float phase_;
};

inline void AddSweepers(Engine& engine, int count, float area) {
  for (int i = 0; i < count; ++i) {
    GameObject& zone = engine.CreateObject("Zone");
    const float z =
        -area * 0.5f + area * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
    auto& box = zone.AddComponent<BoxCollider>();
    box.SetSize({2, 2, 1});
    box.SetIsTrigger(true);
    zone.AddComponent<Sweeper>(Vector3(0, 0.5f, z), area * 0.5f, static_cast<float>(i));
  }
}

}  // namespace quarry
