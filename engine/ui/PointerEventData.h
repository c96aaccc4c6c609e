#pragma once
// What the event system knows about one pointer (the mouse or a finger) while routing its events.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

class EventSystem;
class Graphic;

enum class PointerButton { Left, Right, Middle };

// One graphic under a screen point.
struct RaycastResult {
  Ref<GameObject> gameObject;
  Ref<Graphic> graphic;
  Vector2 screenPosition;
  int sortingOrder = 0;  // of the graphic's root canvas
  int depth = 0;         // hierarchy depth below the root canvas
  int drawIndex = 0;     // place in the draw order (higher is drawn later, on top)

  bool isValid() const { return gameObject.get() != nullptr; }
};

struct PointerEventData {
  // The mouse is pointer 0; fingers are the other ids.
  int pointerId = 0;
  PointerButton button = PointerButton::Left;
  Vector2 position;       // screen pixels, origin bottom-left
  Vector2 delta;          // movement since the previous event of this pointer
  Vector2 pressPosition;  // where the pointer went down

  RaycastResult pointerCurrentRaycast;  // the topmost graphic under `position`
  RaycastResult pointerPressRaycast;    // the topmost graphic where the pointer went down

  Ref<GameObject> pointerEnter;     // the object the pointer is over (receiver of enter / exit)
  Ref<GameObject> pointerPress;     // the object that took the pointer-down
  Ref<GameObject> rawPointerPress;  // the object hit at the press, handler or not
  Ref<GameObject> pointerClick;     // the object that will get the click if released over it
  Ref<GameObject> pointerDrag;      // the object that takes the drag

  bool pressed = false;            // the pointer is down
  bool dragging = false;           // a drag has begun
  bool eligibleForClick = false;   // releasing over pointerClick still clicks
  bool useDragThreshold = true;    // drags begin only after the pointer moved the drag threshold
  int clickCount = 0;              // consecutive clicks (double taps count 2)
  float clickTime = 0;             // unscaled time of the last click

  EventSystem* eventSystem = nullptr;
};
