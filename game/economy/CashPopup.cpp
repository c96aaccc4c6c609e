/*
 * Moves the popup to its target with a single tween and deactivates it on arrival.
 */
#include "game/economy/CashPopup.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"

void CashPopup::Launch() {
  RectTransform* destination = target.get();
  if (!destination) {
    gameObject().SetActive(false);
    return;
  }
  // The callback holds a Ref and checks it on arrival, as the popup may be gone by then.
  Ref<GameObject> self(gameObject());
  DoMove(transform(), destination->position(), transitionDuration).OnComplete([self] {
    if (GameObject* popup = self.get()) popup->SetActive(false);
  });
}
