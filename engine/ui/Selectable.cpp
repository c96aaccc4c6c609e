/*
 * Keeps counts of the pointers that are down on and inside a control and derives its selection
 * state from them and from interactability. Pointer handlers and property setters change their own
 * data, then call RefreshState, which recomputes the state, tints the graphic and reports a state
 * change to subclasses. Counts are used instead of flags so that one finger leaving does not
 * cancel another.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

void Selectable::SetInteractable(bool value) {
  if (interactable_ == value) return;
  interactable_ = value;
  RefreshState();
}

bool Selectable::IsInteractable() const {
  return interactable_ && CanvasGroup::Resolve(transform()).interactable;
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  // Set before the early return, so that even an explicit null keeps OnCreate from choosing a
  // graphic.
  targetGraphicSet_ = true;
  Graphic* previous = targetGraphic_.get();
  if (previous == graphic) return;
  // The old graphic would otherwise keep the tint of the last state.
  if (previous) previous->SetTint(Color::white);
  targetGraphic_ = graphic;
  RefreshState();
}

void Selectable::SetColors(const ColorBlock& colors) {
  colors_ = colors;
  RefreshState();
}

void Selectable::OnCreate() {
  if (!targetGraphicSet_) targetGraphic_ = GetComponent<Graphic>();
}

void Selectable::OnEnable() { RefreshState(); }

void Selectable::OnDisable() {
  // Counts kept across a disable could show the control as pressed when it is enabled again. Up
  // and exit events that arrive late find zero and are ignored.
  pointersDown_ = 0;
  pointersInside_ = 0;
  state_ = SelectionState::Normal;
  if (Graphic* g = targetGraphic_.get()) g->SetTint(Color::white);
}

void Selectable::OnTransformParentChanged() { RefreshState(); }

SelectionState Selectable::ComputeState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  // A pointer pressed here and then dragged off gives Normal, and sliding back in gives Pressed
  // again.
  if (isPointerDown() && isPointerInside()) return SelectionState::Pressed;
  if (isPointerInside()) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

Color Selectable::TintFor(SelectionState state) const {
  switch (state) {
    case SelectionState::Highlighted: return colors_.highlightedColor * colors_.colorMultiplier;
    case SelectionState::Pressed: return colors_.pressedColor * colors_.colorMultiplier;
    case SelectionState::Disabled: return colors_.disabledColor * colors_.colorMultiplier;
    case SelectionState::Normal: break;
  }
  return colors_.normalColor * colors_.colorMultiplier;
}

void Selectable::RefreshState() {
  if (!isLive()) return;
  const SelectionState previous = state_;
  state_ = ComputeState();
  // Applied even when the state is the same, since the colours or the graphic may have changed.
  if (Graphic* g = targetGraphic_.get()) g->SetTint(TintFor(state_));
  if (state_ != previous) OnStateChanged(state_);
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left) return;
  ++pointersDown_;
  RefreshState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left || pointersDown_ == 0) return;
  --pointersDown_;
  RefreshState();
}

void Selectable::OnPointerEnter(PointerEventData& /*eventData*/) {
  ++pointersInside_;
  RefreshState();
}

void Selectable::OnPointerExit(PointerEventData& /*eventData*/) {
  if (pointersInside_ == 0) return;
  --pointersInside_;
  RefreshState();
}
