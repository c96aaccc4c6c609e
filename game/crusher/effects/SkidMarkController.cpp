/*
 * Compares each frame's ground ray with the previous result; without a ray origin, both the marks
 * and the remembered state stay as they are.
 */
#include "game/crusher/effects/SkidMarkController.h"

#include "engine/physics/Physics.h"

void SkidMarkController::OnUpdate() {
  Transform* origin = rayOrigin.get();
  if (!origin) return;
  const bool grounded = Physics::Raycast(origin->position(), Vector3::down, rayLength, groundLayer);
  if (grounded != previousFrameState) {
    for (const Ref<GameObject>& mark : skidMarks) {
      if (GameObject* go = mark.get()) go->SetActive(grounded);
    }
  }
  previousFrameState = grounded;
}
