/*
 * Hands the camera transform either to its follow component or to tween sequences. Creation caches
 * that component, and the target and on/off calls go through the cached reference, doing nothing
 * without it. Both flights are sequences on the camera's own transform.
 */
#include "game/crusher/camera/CameraController.h"

#include "engine/core/Debug.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/framework/events/EventController.h"

using Ovek_Framework::ObjectFollow;
using Ovek_Framework::Events::EventController;
using Ovek_Framework::Events::ObservedEventType;
using Ovek_Framework::Events::Ovek_EventHandler;

void CameraController::OnCreate() {
  Singleton::OnCreate();
  objectFollow = GetComponent<ObjectFollow>();
  // Taken once, so a later SetOffset leaves this default as it was.
  if (ObjectFollow* follow = objectFollow.get()) currentDefaultFollowOffset = follow->Offset();
}

void CameraController::OnStart() {
  // Registered on the first frame: the level controller clears the bus while the scene is created.
  EventController::AddListener(ObservedEventType::UpgradeAreaInteracted,
                               Ovek_EventHandler::HandlerType::Bind(this, &CameraController::OnUpgradeAreaInteracted));
}

void CameraController::OnUpgradeAreaInteracted(const std::any&) { cameraFollowDistanceTween.Kill(); }

void CameraController::SetFollowTarget(Transform* target) {
  if (ObjectFollow* follow = objectFollow.get()) follow->target = target;
}

void CameraController::ToggleFollow(bool value) {
  // Only the enabled state changes; the target stays set, so switching back on resumes with the
  // same one.
  if (ObjectFollow* follow = objectFollow.get()) follow->SetEnabled(value);
}

void CameraController::MoveToPosition(Transform* target, float transitionDuration) {
  if (!target) return;
  // Following must stop first, or ObjectFollow would keep writing the position on physics steps
  // and compete with the tween. This class does not switch it on again, so the caller does that
  // with ToggleFollow(true).
  ToggleFollow(false);
  Transform& self = transform();
  Tweens::Sequence()
      .Append(DoMove(self, target->position(), transitionDuration))
      .Join(DoRotate(self, target->eulerAngles(), transitionDuration, RotateMode::Fast))
      .SetTarget(self);
}

void CameraController::PreviewPosition(Transform* target, float returnDelay, float transitionDuration,
                                       float startDelay) {
  if (!target) return;
  Transform& self = transform();
  // The pose is copied before the sequence is built, so the return flight does not depend on where
  // the camera is by then.
  const Vector3 homePosition = self.position();
  const Vector3 homeRotation = self.eulerAngles();
  // Each Join runs a turn alongside the move before it, so a turn adds no time. With startDelay 1,
  // transitionDuration 0.5 and returnDelay 2, the whole preview takes 1 + 0.5 + 2 + 0.5 = 4
  // seconds.
  Tweens::Sequence()
      .AppendInterval(startDelay)
      .Append(DoMove(self, target->position(), transitionDuration))
      .Join(DoRotate(self, target->eulerAngles(), transitionDuration, RotateMode::Fast))
      .AppendInterval(returnDelay)
      .Append(DoMove(self, homePosition, transitionDuration))
      .Join(DoRotate(self, homeRotation, transitionDuration, RotateMode::Fast))
      .SetTarget(self);
}

void CameraController::OnTransformParentChanged() { Debug::LogError(""); }

void CameraController::OnTransformChildrenChanged() { Debug::LogError(""); }
