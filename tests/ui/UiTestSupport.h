#pragma once
// Building blocks for UI tests: a canvas on a chosen screen, rectangles and images laid out in
// canvas units, pointer gestures through the event system, and a behaviour that records the pointer
// events it receives.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"
#include "tests/support/EngineTest.h"

// Every pointer event it gets, as "down", "up", "click", "begin", "drag", "end", "enter", "exit".
class PointerRecorder : public Behaviour,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler,
                        public IPointerEnterHandler,
                        public IPointerExitHandler {
 public:
  std::vector<std::string> events;
  std::vector<int> pointerIds;
  Vector2 lastPosition;

  void OnPointerDown(PointerEventData& e) override { Note("down", e); }
  void OnPointerUp(PointerEventData& e) override { Note("up", e); }
  void OnPointerClick(PointerEventData& e) override { Note("click", e); }
  void OnBeginDrag(PointerEventData& e) override { Note("begin", e); }
  void OnDrag(PointerEventData& e) override { Note("drag", e); }
  void OnEndDrag(PointerEventData& e) override { Note("end", e); }
  void OnPointerEnter(PointerEventData& e) override { Note("enter", e); }
  void OnPointerExit(PointerEventData& e) override { Note("exit", e); }

  int Count(const std::string& kind) const {
    int n = 0;
    for (const std::string& e : events) n += e == kind;
    return n;
  }
  // The events without enter / exit, which most tests do not care about.
  std::vector<std::string> Presses() const {
    std::vector<std::string> out;
    for (const std::string& e : events) {
      if (e != "enter" && e != "exit") out.push_back(e);
    }
    return out;
  }

 private:
  void Note(const char* kind, const PointerEventData& e) {
    events.emplace_back(kind);
    pointerIds.push_back(e.pointerId);
    lastPosition = e.position;
  }
};

class UiTest : public EngineTest {
 protected:
  using Strings = std::vector<std::string>;

  // A canvas for a screen of `screen` pixels (the window's size goes through UiScreen).
  Canvas& MakeCanvas(Vector2 screen = Canvas::kReferenceResolution, int sortingOrder = 0,
                     const std::string& name = "Canvas") {
    engine().System<UiScreen>().SetScreenSize(screen.x, screen.y);
    GameObject& go = engine().CreateObjectWith<RectTransform>(name);
    Canvas& canvas = go.AddComponent<Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    return canvas;
  }

  static RectTransform& RectOf(Component& c) { return static_cast<RectTransform&>(c.transform()); }

  // A rectangle anchored (and pivoted) at the centre of its parent unless told otherwise.
  RectTransform& MakeRect(const std::string& name, RectTransform& parent, Vector2 anchoredPosition,
                          Vector2 size, Vector2 anchor = {0.5f, 0.5f}, Vector2 pivot = {0.5f, 0.5f}) {
    GameObject& go = engine().CreateObjectWith<RectTransform>(name, &parent);
    auto& rt = static_cast<RectTransform&>(go.transform());
    rt.SetAnchors(anchor, anchor);
    rt.SetPivot(pivot);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(anchoredPosition);
    return rt;
  }

  Image& MakeImage(const std::string& name, RectTransform& parent, Vector2 anchoredPosition,
                   Vector2 size) {
    RectTransform& rt = MakeRect(name, parent, anchoredPosition, size);
    return rt.gameObject().AddComponent<Image>();
  }

  EventSystem& events() { return engine().System<EventSystem>(); }

  // A tap in the next frame, released the frame after; steps both frames.
  void Tap(Vector2 screen, int pointerId = 0) {
    ui::Tap(engine(), screen, pointerId);
    StepFrames(2);
  }
  // The whole drag gesture, stepped to its end.
  void DragAndRelease(Vector2 from, Vector2 to, int frames = 4, int pointerId = 0) {
    ui::Drag(engine(), from, to, frames, pointerId);
    StepFrames(frames + 2);
  }
  // Down and moves, still held; stepped.
  void DragAndHold(Vector2 from, Vector2 to, int frames = 4, int pointerId = 0) {
    ui::Drag(engine(), from, to, frames, pointerId, false);
    StepFrames(frames + 1);
  }
  GameObject* TopHit(Vector2 screen) {
    std::vector<RaycastResult> hits;
    events().RaycastAll(screen, hits);
    return hits.empty() ? nullptr : hits.front().gameObject.get();
  }
};

inline void ExpectRectNear(const Rect& actual, const Rect& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.width, expected.width, tolerance);
  EXPECT_NEAR(actual.height, expected.height, tolerance);
}

inline void ExpectVecNear(const Vector2& actual, const Vector2& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}
