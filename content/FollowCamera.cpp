/*
 * Eases a stored focus point toward the target and places the camera from that point, so position
 * and aim share one smoothing.
 */
#include "content/FollowCamera.h"

#include <cmath>

#include "engine/core/Time.h"

void FollowCamera::Snap() {
  if (const Transform* followed = target.get()) focus_ = followed->position();
  Place(focus_);
}

void FollowCamera::OnLateUpdate() {
  const Transform* followed = target.get();
  if (!followed) return;
  // Exponential easing does not depend on the frame rate: at rate 6, 0.1 s covers about 45% of the
  // gap.
  const float blend = followRate > 0.0f ? 1.0f - std::exp(-followRate * Time::deltaTime()) : 1.0f;
  focus_ = Vector3::Lerp(focus_, followed->position(), blend);
  Place(focus_);
}

void FollowCamera::Place(const Vector3& focus) {
  transform().SetPosition(focus + offset);
  transform().LookAt(focus + lookAhead);
}
