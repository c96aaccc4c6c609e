#pragma once
// Autopilot: plays a level scene through the joystick alone, like a person with one finger. Each
// frame it looks at the scene (where the car, the standing blocks, the loose gems and the deposit
// area are) and moves its finger on the stick: to the nearest loose gem close by, else to the
// nearest standing block of the layer being mined, and, when the stack is full, to the deposit
// area, where it lets go until the stack is empty. It never calls the game's logic: its only
// output is pointer input queued into the UI event system.
//
// Call Update() once per frame before stepping the engine.

#include <cstdint>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

class CurrentLevelController;
class DepositArea;
class GameJoystick;
class Player;
class StackController;

class Autopilot {
 public:
  enum class Mode { Idle, Mine, Unload };

  struct Settings {
    float stickReach = 0.9f;   // how far the finger pushes the stick, in stick radii
    float gemReach = 3.5f;     // loose gems this close (on the car's floor) are collected first
    float padMargin = 0.5f;    // how deep inside the deposit area the car must be to let go
    float stuckSeconds = 5.0f;     // a target not approached for this long is given up for a while
    float giveUpSeconds = 12.0f;   // how long a given-up target is left alone
    int pointerId = 7;
  };

  explicit Autopilot(Engine& engine) : Autopilot(engine, Settings{}) {}
  Autopilot(Engine& engine, Settings settings);

  void Update();

  Mode mode() const { return mode_; }
  // The stick direction the finger asked for last (zero when it was lifted).
  Vector2 stick() const { return stick_; }
  bool holding() const { return holding_; }

 private:
  bool FindScene();
  // Where to go now; false when there is nothing to do.
  bool ChooseTarget(Vector3& target);
  bool NearestLooseGem(const Vector3& from, Vector3& target);
  bool NearestBlock(const Transform& car, Vector3& target);
  bool InsideDepositArea(const Vector3& position) const;
  Vector3 DepositCentre() const;
  bool GivenUp(const void* key) const;
  void TrackProgress(const void* key, float distance);
  void Steer(const Vector3& from, const Vector3& to);
  void Lift();

  Engine& engine_;
  Settings settings_;
  Mode mode_ = Mode::Idle;
  Ref<Player> car_;
  Ref<StackController> stack_;
  Ref<CurrentLevelController> level_;
  Ref<DepositArea> deposit_;
  Ref<GameJoystick> joystick_;

  bool holding_ = false;
  Vector2 pressPoint_;
  Vector2 stick_;
  const void* targetKey_ = nullptr;
  float bestDistance_ = 0.0f;
  double bestTime_ = 0.0;
  std::map<const void*, double> givenUp_;  // target -> game time until which it is skipped
};
