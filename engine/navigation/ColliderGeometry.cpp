#include "engine/navigation/ColliderGeometry.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

// The physics module's world shape (scale applied the way the simulation applies it), placed at the
// collider's world centre and turned by its transform.
void AppendColliderGeometry(const Collider& collider, NavMeshGeometry& geometry) {
  const ColliderShape shape = collider.worldShape();
  const Matrix4x4 pose = Matrix4x4::TRS(collider.worldCenter(), collider.transform().rotation(), Vector3::one);
  switch (shape.kind) {
    case ColliderShape::Kind::Box:
      geometry.AddBox(pose, Vector3::zero, shape.halfExtents * 2.0f);
      break;
    case ColliderShape::Kind::Sphere:
      geometry.AddSphere(pose, Vector3::zero, shape.radius);
      break;
    case ColliderShape::Kind::Capsule:
      geometry.AddCapsule(pose, Vector3::zero, shape.radius, shape.height, shape.axis);
      break;
  }
}
