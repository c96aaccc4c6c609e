#pragma once
// Autopilot: plays a level scene through the screen alone, like a person with one finger. Each
// frame it looks at the scene (where the shown car, the standing blocks, the loose gems, the
// deposit area and the crusher upgrade pad are, and what the UI shows) and acts with its finger:
// it holds the stick (through a JoystickDriver) toward the nearest loose gem close by, else the
// nearest standing block of the layer being mined, and, when the stack is full, toward the deposit
// area, where it lets go until the stack is empty. When an upgrade button of the crusher shows it
// can be bought, it drives onto the crusher pad, taps every such button while the panel is open,
// then closes the panel and goes back to work. Once the win panel shows, it taps its button once.
// It never calls the game's logic: its only output is pointer input queued into the UI event
// system.
//
// Call Update() once per frame before stepping the engine.

#include <cstdint>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/JoystickDriver.h"

class Button;
class CurrentLevelController;
class DepositArea;
class Player;
class StackController;
class StackItemGenerator;
class UIController;
class UpgradeArea;
class UpgradeButton;

class Autopilot {
 public:
  enum class Mode { Idle, Mine, Unload, Upgrade, Win };

  struct Settings {
    float stickReach = 0.9f;   // how far the finger pushes the stick, in stick radii
    float gemReach = 3.5f;     // loose gems this close (on the car's floor) are collected first
    float padMargin = 0.5f;    // how deep inside a pad the car must be to let go
    float stuckSeconds = 5.0f;     // a target not approached for this long is given up for a while
    float giveUpSeconds = 12.0f;   // how long a given-up target is left alone
    float tapInterval = 0.35f;     // seconds between two taps, so the screen can answer
    float panelWaitSeconds = 3.0f; // how long to wait on the pad for the panel before driving off
    float upgradeCooldown = 8.0f;  // seconds after a visit to the pad before the next one
    int pointerId = 7;             // the stick finger; taps use the next id
  };

  explicit Autopilot(Engine& engine) : Autopilot(engine, Settings{}) {}
  Autopilot(Engine& engine, Settings settings);

  void Update();

  Mode mode() const { return mode_; }
  // The stick direction the finger asked for last (zero when it was lifted).
  Vector2 stick() const { return stick_; }
  bool holding() const { return stickDriver_.pressing(); }
  // Upgrade buttons tapped and win buttons tapped so far.
  int upgradeTaps() const { return upgradeTaps_; }
  int winTaps() const { return winTaps_; }

 private:
  bool FindScene();
  void UpdateWin();
  void UpdateUpgrade(const Vector3& position);
  // A crusher upgrade button that shows it can be bought now, or none.
  UpgradeButton* BuyableCrusherButton() const;
  bool UpgradePanelShown() const;
  bool WinPanelShown() const;
  void Tap(const Button& button);
  // Where to go now; false when there is nothing to do.
  bool ChooseTarget(Vector3& target);
  bool NearestLooseGem(const Vector3& from, Vector3& target);
  bool NearestBlock(const Transform& car, Vector3& target);
  bool GivenUp(const void* key) const;
  void TrackProgress(const void* key, float distance);
  void Steer(const Vector3& from, const Vector3& to);
  void Lift();
  double Now() const;

  Engine& engine_;
  Settings settings_;
  JoystickDriver stickDriver_;
  Mode mode_ = Mode::Idle;
  Ref<Player> car_;
  Ref<StackController> stack_;
  Ref<CurrentLevelController> level_;
  Ref<DepositArea> deposit_;
  Ref<UpgradeArea> crusherPad_;
  Ref<UIController> ui_;
  Ref<StackItemGenerator> generator_;

  Vector2 stick_;
  const void* targetKey_ = nullptr;
  float bestDistance_ = 0.0f;
  double bestTime_ = 0.0;
  std::map<const void*, double> givenUp_;  // target -> game time until which it is skipped

  double nextTapTime_ = 0.0;
  double onPadSince_ = -1.0;      // when the car came to rest on the pad, or -1
  double nextUpgradeTime_ = 0.0;  // no visit to the pad before this
  Ref<UIController> wonIn_;       // the level UI whose win button was tapped
  int upgradeTaps_ = 0;
  int winTaps_ = 0;
};
