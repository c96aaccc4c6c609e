/*
 * Finds the ground normal below the object each frame and turns the object part of the way toward
 * it.
 */
#include "game/crusher/SurfaceAlignmentController.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

void SurfaceAlignmentController::OnUpdate() {
  Transform& t = transform();
  RaycastHit hit;
  if (!Physics::Raycast(t.position() + Vector3::up * RAY_START_HEIGHT, Vector3::down, hit,
                        RAY_LENGTH, groundLayerMask)) {
    return;
  }
  const Quaternion current = t.rotation();
  // The extra turn carries the present up axis onto the normal; multiplied on the left, it acts in
  // world space on top of the current rotation.
  const Quaternion target = Quaternion::FromToRotation(t.up(), hit.normal) * current;
  const Vector3 euler =
      Quaternion::Lerp(current, target, Time::deltaTime() * alignmentSpeed).eulerAngles();
  t.SetLocalRotation(Quaternion::Euler(euler.x, 0.0f, euler.z));
}
