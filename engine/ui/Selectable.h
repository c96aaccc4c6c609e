#pragma once
// Selectable: the base of controls (button, toggle, slider, input field). It follows the pointers
// over it and tints its target graphic by state: normal, highlighted (pointer over it), pressed
// (pointer down and over it) or disabled (not interactable, by its own switch or a canvas group).
// The tint multiplies the graphic's own colour, so a pressed control darkens and a disabled one dims.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

struct ColorBlock {
  Color normalColor = Color::white;
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1.0f;
};

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  bool interactable() const { return interactable_; }
  void SetInteractable(bool value);
  // Interactable itself and under canvas groups that allow interaction.
  bool IsInteractable() const;

  // The graphic the transition tints; the first Graphic on this object unless set.
  Graphic* targetGraphic() const { return targetGraphic_.get(); }
  void SetTargetGraphic(Graphic* graphic);
  const ColorBlock& colors() const { return colors_; }
  void SetColors(const ColorBlock& colors);

  SelectionState currentState() const { return state_; }
  bool isPointerInside() const { return pointersInside_ > 0; }
  bool isPointerDown() const { return pointersDown_ > 0; }

  // Re-evaluates the state and tint (canvas groups call this when they change).
  void RefreshState();

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTransformParentChanged() override;
  // Called after the state changed.
  virtual void OnStateChanged(SelectionState /*state*/) {}

 private:
  SelectionState ComputeState() const;
  Color TintFor(SelectionState state) const;

  Ref<Graphic> targetGraphic_;
  ColorBlock colors_;
  SelectionState state_ = SelectionState::Normal;
  int pointersDown_ = 0;
  int pointersInside_ = 0;
  bool interactable_ = true;
  bool targetGraphicSet_ = false;
};
