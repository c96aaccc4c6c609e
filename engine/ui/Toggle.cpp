/*
 * Keeps the graphic's enabled flag equal to isOn_: setting the value, swapping the graphic and
 * being enabled all end in ShowGraphic.
 */
#include "engine/ui/Toggle.h"

void Toggle::SetIsOn(bool value) {
  if (value == isOn_) return;
  isOn_ = value;
  // Updated before the event, so listeners already see the matching graphic.
  ShowGraphic();
  onValueChanged.Raise(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
  isOn_ = value;
  ShowGraphic();
}

void Toggle::SetGraphic(Graphic* graphic) {
  graphic_ = graphic;
  ShowGraphic();
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left || !isLive() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic_.get()) g->SetEnabled(isOn_);
}
