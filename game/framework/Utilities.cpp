#include "game/framework/Utilities.h"

#include "engine/core/GameObject.h"

namespace Ovek_Framework {

std::vector<Transform*> Utilities::GetChildren(const Transform& parent) { return parent.children(); }

Transform* Utilities::RecursiveFindChild(const Transform& parent, std::string_view childName) {
  for (Transform* child : parent.children()) {
    if (child->gameObject().name() == childName) return child;
    if (Transform* found = RecursiveFindChild(*child, childName)) return found;
  }
  return nullptr;
}

}  // namespace Ovek_Framework
