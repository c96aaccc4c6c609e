/*
 * Searches transform trees by name and hands the physics hit under the mouse to a callback,
 * reading hierarchy, camera and pointer afresh on each call.
 */
#include "game/framework/Utilities.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

namespace Ovek_Framework {

std::vector<Transform*> Utilities::GetChildren(const Transform& parent) { return parent.children(); }

// The parent's own name is not tested, and null means no descendant matched. With children A
// (holding a B) and then B, searching for B returns the one inside A.
Transform* Utilities::RecursiveFindChild(const Transform& parent, std::string_view childName) {
  for (Transform* child : parent.children()) {
    if (child->gameObject().name() == childName) return child;
    if (Transform* found = RecursiveFindChild(*child, childName)) return found;
  }
  return nullptr;
}

void Utilities::CastRayAtMousePosition(const std::function<void(const RaycastHit&)>& rayAction,
                                       LayerMask targetMask) {
  Camera* camera = Camera::main();
  EventSystem* events = Engine::Current().FindSystem<EventSystem>();
  const PointerEventData* mouse = events ? events->pointer(0) : nullptr;
  if (!camera || !mouse) return;
  const Ray ray = camera->ScreenPointToRay(mouse->position);
  RaycastHit hit;
  // The rayAction test matters because invoking an empty std::function throws.
  if (Physics::Raycast(ray.origin, ray.direction, hit, Mathf::Infinity, targetMask) && rayAction) rayAction(hit);
}

}  // namespace Ovek_Framework
