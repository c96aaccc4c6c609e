#pragma once
// Button: raises onClick when pressed and released over it while interactable.

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;

  void OnPointerClick(PointerEventData& eventData) override;
};
