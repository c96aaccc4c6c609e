#pragma once
// Utilities: small helpers for configuring objects and searching transform trees.

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"

namespace Ovek_Framework {

class Utilities {
 public:
  // Configures a freshly obtained object in one expression.
  template <class T, class F>
  static void With(T&& obj, F&& action) {
    action(obj);
  }
  template <class T, class F>
  static T& Apply(T& obj, F&& action) {
    action(obj);
    return obj;
  }

  // Lets the simulation move the body (not kinematic, with gravity); none is skipped.
  static void EnableForces(Rigidbody* rb) {
    if (!rb) return;
    rb->SetIsKinematic(false);
    rb->SetUseGravity(true);
  }
  // Holds the body still for code to move it (kinematic, no gravity); none is skipped.
  static void DisableForces(Rigidbody* rb) {
    if (!rb) return;
    rb->SetIsKinematic(true);
    rb->SetUseGravity(false);
  }

  // The direct children, in child order.
  static std::vector<Transform*> GetChildren(const Transform& parent);
  // Depth first: each child in order is checked, then its subtree, before the next sibling.
  static Transform* RecursiveFindChild(const Transform& parent, std::string_view childName);

  // Casts an unlimited ray from the main camera through the mouse pointer against `targetMask`;
  // calls `rayAction` with the hit. No camera, or no pointer seen yet, casts nothing.
  static void CastRayAtMousePosition(const std::function<void(const RaycastHit&)>& rayAction,
                                     LayerMask targetMask);

  [[noreturn]] static void TODO() { throw std::logic_error("not implemented"); }
  [[noreturn]] static void TODO(const std::string& message) {
    throw std::logic_error("not implemented: " + message);
  }
};

}  // namespace Ovek_Framework
