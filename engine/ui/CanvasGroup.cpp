/*
 * Combines the live groups on and above an element into one alpha and two input switches. Resolve
 * walks the hierarchy on each call and stores no result. Changes that can alter interactability
 * are pushed to the selectables below, while alpha and raycast blocking are just stored for the
 * next Resolve.
 */
#include "engine/ui/CanvasGroup.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Selectable.h"

CanvasGroupState CanvasGroupState::Then(const CanvasGroup& group) const {
  if (group.ignoreParentGroups()) {
    // Drops everything accumulated above: after a parent alpha of 0.5, a group with alpha 0.5
    // yields 0.5 here instead of 0.25.
    return {group.alpha(), group.interactable(), group.blocksRaycasts()};
  }
  return {alpha * group.alpha(), interactable && group.interactable(),
          blocksRaycasts && group.blocksRaycasts()};
}

void CanvasGroup::SetAlpha(float alpha) {
  if (std::isnan(alpha)) return;
  alpha_ = Mathf::Clamp01(alpha);
}

void CanvasGroup::SetInteractable(bool value) {
  if (interactable_ == value) return;
  interactable_ = value;
  NotifySelectables();
}

void CanvasGroup::SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }

void CanvasGroup::SetIgnoreParentGroups(bool value) {
  if (ignoreParentGroups_ == value) return;
  ignoreParentGroups_ = value;
  NotifySelectables();
}

CanvasGroupState CanvasGroup::Resolve(const Transform& element) {
  // Gather the groups from the element upwards until one ignores its parents, then combine them
  // from the top down.
  std::vector<const CanvasGroup*> groups;
  bool stop = false;
  for (const Transform* t = &element; t && !stop; t = t->parent()) {
    const std::vector<CanvasGroup*> own = t->gameObject().GetComponents<CanvasGroup>();
    // Reversed because the whole list is reversed again below, so groups on one object combine in
    // component order. A group that ignores its parents also cuts off the groups before it on the
    // same object.
    for (auto it = own.rbegin(); it != own.rend(); ++it) {
      if (!(*it)->isLive()) continue;
      groups.push_back(*it);
      if ((*it)->ignoreParentGroups()) {
        stop = true;
        break;
      }
    }
  }
  CanvasGroupState state;
  for (auto it = groups.rbegin(); it != groups.rend(); ++it) state = state.Then(**it);
  return state;
}

void CanvasGroup::OnEnable() { NotifySelectables(); }
void CanvasGroup::OnDisable() { NotifySelectables(); }

void CanvasGroup::NotifySelectables() {
  for (Selectable* s : gameObject().GetComponentsInChildren<Selectable>(true)) s->RefreshState();
}
