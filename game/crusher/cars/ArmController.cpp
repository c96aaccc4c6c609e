/*
 * Turns input start and stop events into swings of the arm parts between two stored poses. Both
 * events and the test toggle go through ToggleArmState, whose sequence calls MoveArms when it
 * plays; MoveArms pairs parts with data by index.
 */
#include "game/crusher/cars/ArmController.h"

#include <algorithm>

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/framework/events/EventController.h"

using Ovek_Framework::Events::EventController;
using Ovek_Framework::Events::ObservedEventType;
using Ovek_Framework::Events::Ovek_EventHandler;

void ArmController::OnStart() {
  using H = Ovek_EventHandler::HandlerType;
  EventController::AddListener(ObservedEventType::InputStarted, H::Bind(this, &ArmController::OnInputStarted));
  EventController::AddListener(ObservedEventType::InputStopped, H::Bind(this, &ArmController::OnInputStopped));
}

void ArmController::ToggleArmState(bool value) {
  // Drops a MoveArms call that has not happened yet, so after a quick press and release only the
  // last command takes effect.
  armMovementTween.Kill();
  armMovementTween = Tweens::Sequence().AppendCallback([this, value] { MoveArms(value); }).SetTarget(*this);
}

void ArmController::MoveArms(bool extend) {
  // Parts without a data entry (or data without a part) are left alone.
  const size_t count = std::min(armParts.size(), armPositionsData.size());
  for (size_t i = 0; i < count; ++i) {
    Transform* part = armParts[i].get();
    if (!part) continue;
    const TweenTransitionData<Vector3>& data = armPositionsData[i];
    DoLocalRotate(*part, extend ? data.endValue : data.startValue, data.transitionDuration, RotateMode::Fast);
  }
}

void ArmController::ToggleArm() {
  // The flag starts true, so the first call extends; input events do not change it.
  ToggleArmState(flag);
  flag = !flag;
}
