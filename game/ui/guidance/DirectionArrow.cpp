/*
 * Steers and hides the guidance arrow. SetArrowOwner and SetPointTarget supply the two transforms,
 * and OnUpdate derives the heading and the distance check from them. Visibility is the renderer's
 * enabled flag alone, so updates go on while the arrow is hidden.
 */
#include "game/ui/guidance/DirectionArrow.h"

#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Renderer.h"
#include "game/crusher/camera/ObjectFollow.h"

using Ovek_Framework::ObjectFollow;

void DirectionArrow::OnCreate() {
  Singleton::OnCreate();
  objectFollow = GetComponent<ObjectFollow>();
  arrowRenderer = GetComponentInChildren<Renderer>(true);
  ToggleSelf(false);
}

bool DirectionArrow::IsArrowActive() const {
  const Renderer* renderer = arrowRenderer.get();
  return renderer && renderer->enabled();
}

void DirectionArrow::SetShown(bool value) {
  if (Renderer* renderer = arrowRenderer.get()) renderer->SetEnabled(value);
}

void DirectionArrow::SetArrowOwner(Transform* target) {
  // The follower and the heading must use the same transform, so both are set together.
  if (ObjectFollow* follow = objectFollow.get()) follow->target = target;
  arrowOwner = target;
}

// Null is accepted: OnUpdate then does nothing, and the log line is just the prefix. Setting a
// target does not show the arrow.
void DirectionArrow::SetPointTarget(Transform* target) {
  pointingTarget = target;
  std::string line = kPointTargetLogPrefix;
  if (target) line += target->gameObject().name() + " (Transform)";
  Debug::Log(line);
}

void DirectionArrow::ToggleSelf(bool value) { SetShown(value && !_isBonusLevel); }

void DirectionArrow::DisableArrow(bool value) { SetShown(value); }

void DirectionArrow::OnUpdate() {
  Transform* target = pointingTarget.get();
  if (!target) return;
  Transform& self = transform();
  const Vector3 targetPosition = target->position();
  if (Transform* owner = arrowOwner.get()) {
    // The direction runs from the target back to the owner, half a turn from the heading toward
    // the target; rotationCorrection.y has to allow for that. Only the yaw is used, so a height
    // difference never tilts the arrow.
    const float yaw = Quaternion::LookRotation(owner->position() - targetPosition, Vector3::up).eulerAngles().y;
    self.SetLocalRotation(Quaternion::Euler(-rotationCorrection.x, yaw - rotationCorrection.y, -rotationCorrection.z));
  }
  const Vector3 position = self.position();
  const float dx = position.x - targetPosition.x;
  const float dz = position.z - targetPosition.z;
  // Measured from the arrow, not its owner, and without height: offsets of 0.3 and 0.4 give 0.5,
  // within the default threshold of 1.
  if (std::sqrt(dx * dx + dz * dz) <= proximityDisableThreshold) {
    // Hiding comes first, so a listener that shows the arrow again is not overruled.
    ToggleSelf(false);
    Disabled.Invoke();
  }
}
