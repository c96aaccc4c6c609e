/*
 * Each physics step drops the body's x and z velocity but keeps y, so falling continues; missing
 * or kinematic bodies are skipped.
 */
#include "content/VehicleGrip.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

void VehicleGrip::OnCreate() { body_ = GetComponent<Rigidbody>(); }

void VehicleGrip::OnFixedUpdate() {
  Rigidbody* body = body_.get();
  if (!body || body->isKinematic()) return;
  const Vector3 velocity = body->velocity();
  if (velocity.x == 0.0f && velocity.z == 0.0f) return;
  body->SetVelocity(Vector3(0.0f, velocity.y, 0.0f));
}
