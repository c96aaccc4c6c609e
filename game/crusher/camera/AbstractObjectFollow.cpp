/*
 * Runs one smoothed follow step: at followSpeed 5 and a 0.02 s step, a tenth of the remaining
 * distance is closed.
 */
#include "game/crusher/camera/AbstractObjectFollow.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace Ovek_Framework {

void AbstractObjectFollow::Follow() {
  Transform* target = Target();
  if (!target) return;
  const float t = Mathf::Clamp(followSpeed * Time::fixedDeltaTime(), 0.0f, 1.0f);
  Transform& self = transform();
  // The offset is added along world axes, so it does not turn with the target.
  self.SetPosition(Vector3::Lerp(self.position(), target->position() + offset, t));
  if (followRotation) self.SetRotation(target->rotation());
}

}  // namespace Ovek_Framework
