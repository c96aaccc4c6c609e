#pragma once
// InteractableAreaBase<T>: an area that reacts to objects carrying a T. With isTrigger false the
// base itself reacts to solid collisions (Interact on enter, StopInteraction on exit); with
// isTrigger true it ignores them and the subclass handles its trigger contacts. When the area is
// destroyed it runs StopInteraction once with no target, so every override accepts a null target.

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace Ovek_Framework {

template <class T>
class InteractableAreaBase : public Behaviour {
 public:
  // ---- scene setting ----
  bool isTrigger = true;

  Event<> OnInteractionStarted;
  Event<> OnInteractionStopped;

  // Overrides call these only when they want the notifications.
  virtual void Interact(T* /*interactionTarget*/) { OnInteractionStarted.Raise(); }
  virtual void StopInteraction(T* /*interactionTarget*/) { OnInteractionStopped.Raise(); }

 protected:
  void OnCollisionEnter(const Collision& collision) override {
    if (isTrigger) return;
    if (T* target = TargetOf(collision)) Interact(target);
  }
  void OnCollisionExit(const Collision& collision) override {
    if (isTrigger) return;
    if (T* target = TargetOf(collision)) StopInteraction(target);
  }
  // Subclasses that override this call it.
  void OnDestroy() override { StopInteraction(_object.get()); }

  bool isInteractable = true;
  // Never assigned: the destruction stop goes out with no target.
  Ref<T> _object;

 private:
  static T* TargetOf(const Collision& collision) {
    return collision.collider ? collision.collider->gameObject().template GetComponent<T>()
                              : nullptr;
  }
};

}  // namespace Ovek_Framework
