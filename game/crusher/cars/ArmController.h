#pragma once
// ArmController: the arms of the largest car. They swing out while the joystick is held and back in
// when it is released: each arm part turns (the shortest way, in local space) to its extended or
// retracted Euler angles. A new command replaces a pending one; arm turns already under way run on.

#include <any>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "game/framework/TweenTransitionData.h"

class ArmController : public Behaviour {
 public:
  // ---- scene settings ----
  std::vector<Ref<Transform>> armParts;
  // One per arm part: startValue retracted, endValue extended local Euler angles.
  std::vector<TweenTransitionData<Vector3>> armPositionsData;

  // true extends the arms, false retracts them.
  void ToggleArmState(bool value);
  // Developer test: toggles with `flag`, then inverts it.
  void ToggleArm();

  bool flag = true;

 protected:
  void OnStart() override;

 private:
  void OnInputStarted(const std::any&) { ToggleArmState(true); }
  void OnInputStopped(const std::any&) { ToggleArmState(false); }
  void MoveArms(bool extend);

  Sequence armMovementTween;
};
