#pragma once
// Scripted pointer input, the way a person would give it: presses, drags and releases queued into
// the running engine's EventSystem, spread over frames. Nothing here steps the engine; the caller
// (a test, the autopilot) keeps running frames and the events arrive in the input phase of the
// frame they are due in.

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace ui {

// The centre of an element on the screen.
inline Vector2 ScreenCenter(const RectTransform& element) { return element.ScreenRect().center(); }

// `afterFrames` = 0: the next frame's input phase.
inline void Press(Engine& engine, Vector2 position, int pointerId = 0, int afterFrames = 0) {
  engine.System<EventSystem>().Queue({UiInputEvent::Kind::PointerDown, pointerId, position, {}},
                                     afterFrames);
}
inline void MoveTo(Engine& engine, Vector2 position, int pointerId = 0, int afterFrames = 0) {
  engine.System<EventSystem>().Queue({UiInputEvent::Kind::PointerMove, pointerId, position, {}},
                                     afterFrames);
}
inline void Release(Engine& engine, Vector2 position, int pointerId = 0, int afterFrames = 0) {
  engine.System<EventSystem>().Queue({UiInputEvent::Kind::PointerUp, pointerId, position, {}},
                                     afterFrames);
}

// Down in the next frame, up `holdFrames` frames later at the same point.
inline void Tap(Engine& engine, Vector2 position, int pointerId = 0, int holdFrames = 1) {
  Press(engine, position, pointerId);
  Release(engine, position, pointerId, std::max(holdFrames, 0));
}
inline void TapOn(Engine& engine, const RectTransform& element, int pointerId = 0) {
  Tap(engine, ScreenCenter(element), pointerId);
}

// Down at `from` in the next frame, then one move per frame in even steps reaching `to` after
// `frames` frames, then (if `release`) up at `to` one frame later. The whole gesture takes
// frames + 2 frames with a release.
inline void Drag(Engine& engine, Vector2 from, Vector2 to, int frames, int pointerId = 0,
                 bool release = true) {
  frames = std::max(frames, 1);
  Press(engine, from, pointerId);
  for (int i = 1; i <= frames; ++i) {
    MoveTo(engine, Vector2::LerpUnclamped(from, to, static_cast<float>(i) / frames), pointerId, i);
  }
  if (release) Release(engine, to, pointerId, frames + 1);
}

// Types text into the selected object (an input field) in the next frame.
inline void Type(Engine& engine, std::string_view utf8) { engine.System<EventSystem>().TypeText(utf8); }

}  // namespace ui
