/*
 * Aims the object's forward axis from itself toward the main camera, looking the camera up again
 * whenever the cached reference is empty.
 */
#include "game/crusher/camera/Billboard.h"

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"

void Billboard::OnCreate() { targetCamera = Camera::main(); }

void Billboard::OnLateUpdate() {
  if (!targetCamera) targetCamera = Camera::main();
  Camera* camera = targetCamera.get();
  if (!camera) return;
  Vector3 d = camera->transform().position() - transform().position();
  if (_ignoreY) d.y = 0.0f;
  if (_revertForward) d = -d;
  transform().SetRotation(Quaternion::LookRotation(d, Vector3::up));
}
