/*
 * Forwards input in one pass: polling comes first so that the Take calls see what it gathered,
 * pointer events keep the window's order, and typed text follows as a single string, skipped when
 * empty.
 */
#include "engine/platform/PlatformInput.h"

#include <string>

#include "engine/platform/Window.h"
#include "engine/ui/EventSystem.h"

void PumpWindowInput(Window& window, EventSystem& events) {
  window.PollEvents();
  for (const PointerEvent& e : window.TakePointerEvents()) {
    switch (e.kind) {
      case PointerEvent::Kind::Down: events.PointerDown(e.pointerId, e.position); break;
      case PointerEvent::Kind::Move: events.PointerMove(e.pointerId, e.position); break;
      case PointerEvent::Kind::Up: events.PointerUp(e.pointerId, e.position); break;
      case PointerEvent::Kind::Cancel: events.PointerCancel(e.pointerId); break;
    }
  }
  const std::string typed = window.TakeTypedText();
  if (!typed.empty()) events.TypeText(typed);
}
