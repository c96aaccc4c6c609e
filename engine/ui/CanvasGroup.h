#pragma once
// CanvasGroup: alpha and input switches for a whole subtree of UI elements. Groups combine down the
// hierarchy: the effective alpha is the product of the groups' alphas, interactable and
// blocksRaycasts are true only when every group says so. A group with ignoreParentGroups starts the
// combination afresh. A disabled group has no effect.

#include "engine/core/Behaviour.h"

class Transform;

// What the groups above an element (and on it) add up to.
struct CanvasGroupState {
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;

  // This state combined with one more group further down the hierarchy.
  CanvasGroupState Then(const class CanvasGroup& group) const;
};

class CanvasGroup : public Behaviour {
 public:
  float alpha() const { return alpha_; }
  void SetAlpha(float alpha);  // clamped to [0, 1]
  bool interactable() const { return interactable_; }
  void SetInteractable(bool value);
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool value);
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool value);

  // The combined state of the live groups on `element`'s object and above it.
  static CanvasGroupState Resolve(const Transform& element);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Selectables below re-evaluate whether they can be used.
  void NotifySelectables();

  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};
