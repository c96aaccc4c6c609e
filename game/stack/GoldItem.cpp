/*
 * Flies a touched pickup to the point where the stack's object stood at contact; the target is not
 * updated during the move.
 */
#include "game/stack/GoldItem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TransformTweens.h"
#include "game/stack/StackController.h"

void GoldItem::OnTriggerEnter(Collider& other) {
  GameObject& stackObject = other.gameObject();
  if (!stackObject.GetComponent<StackController>()) return;
  // Held as a Ref so the completion callback can tell whether the object still exists.
  Ref<GameObject> self = &gameObject();
  DoMove(transform(), stackObject.transform().position(), kMoveDuration).OnComplete([self] {
    if (GameObject* arrived = self.get()) Destroy(arrived);
  });
}
