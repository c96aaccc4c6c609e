/*
 * Raises onClick for left-button clicks while live and interactable.
 */
#include "engine/ui/Button.h"

void Button::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left || !isLive() || !IsInteractable()) return;
  onClick.Raise();
}
