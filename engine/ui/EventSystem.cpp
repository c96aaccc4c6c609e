/*
 * Turns queued pointer and text input into handler calls on UI objects. The input methods only
 * append to queue_; OnInput takes the events that are due and Process dispatches them, pointer
 * events through a raycast and the per-pointer state in pointers_, text to the selected object. A
 * press records which objects will receive the release, click and drag, and later moves and the
 * release work from that record. Handlers run between these steps and may change the scene, so
 * stored objects are read again and checked before use.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

namespace {

// This id keeps its state and hover after a release; other ids lose both.
constexpr int kMousePointer = 0;
constexpr float kDoubleClickSeconds = 0.3f;

// Calls `call` on every live behaviour of `go` implementing H. The receivers are gathered first, so
// a handler that adds or removes components does not disturb the walk.
template <class H, class F>
void ExecuteOn(GameObject* go, F&& call) {
  // Accepts null, so callers can pass the result of a failed lookup directly.
  if (!go || !go->activeInHierarchy()) return;
  std::vector<Ref<Component>> receivers;
  for (const auto& c : go->components()) {
    if (c->isLive() && dynamic_cast<H*>(c.get())) receivers.emplace_back(c.get());
  }
  for (const Ref<Component>& ref : receivers) {
    Component* c = ref.get();
    // An earlier receiver may have destroyed or disabled this one.
    if (!c || !c->isLive()) continue;
    call(*dynamic_cast<H*>(c));
  }
}

template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* start, F&& call) {
  // The target is the nearest object that handles H, not necessarily the one passed in, and
  // callers keep it to address later events.
  GameObject* target = EventSystem::FindHandler<H>(start);
  ExecuteOn<H>(target, call);
  return target;
}

}  // namespace

EventSystem::EventSystem(Engine& engine) : engine_(engine) {}
EventSystem::~EventSystem() = default;

// ---- input -------------------------------------------------------------------------------------

void EventSystem::Queue(UiInputEvent event, int frames) {
  // Input is due in the next frame at the earliest: queued in frame 10, it runs in frame 11 with
  // frames = 0 or a negative value, and in frame 13 with frames = 2.
  const int64_t due = engine_.clock().frameCount + 1 + std::max(frames, 0);
  // Keep the queue ordered by due frame, first come first served within a frame.
  auto at = queue_.end();
  while (at != queue_.begin() && std::prev(at)->dueFrame > due) --at;
  queue_.insert(at, Pending{due, std::move(event)});
}

void EventSystem::PointerDown(int pointerId, const Vector2& screenPosition) {
  Queue({UiInputEvent::Kind::PointerDown, pointerId, screenPosition, {}});
}
void EventSystem::PointerMove(int pointerId, const Vector2& screenPosition) {
  Queue({UiInputEvent::Kind::PointerMove, pointerId, screenPosition, {}});
}
void EventSystem::PointerUp(int pointerId, const Vector2& screenPosition) {
  Queue({UiInputEvent::Kind::PointerUp, pointerId, screenPosition, {}});
}
void EventSystem::PointerCancel(int pointerId) {
  // A cancel has no position of its own; Process substitutes the pointer's last known one.
  Queue({UiInputEvent::Kind::PointerCancel, pointerId, {}, {}});
}
void EventSystem::TypeText(std::string_view utf8) {
  Queue({UiInputEvent::Kind::Text, 0, {}, std::string(utf8)});
}
void EventSystem::Backspace() { Queue({UiInputEvent::Kind::Backspace, 0, {}, {}}); }
void EventSystem::Submit() { Queue({UiInputEvent::Kind::Submit, 0, {}, {}}); }

void EventSystem::SetDragThreshold(float pixels) {
  // NaN fails this comparison too, so the previous threshold stays.
  if (pixels >= 0) dragThreshold_ = pixels;
}

void EventSystem::OnInput() {
  // Take the events due now first: handlers may queue more, and those wait for a later frame.
  const int64_t now = engine_.clock().frameCount;
  std::vector<UiInputEvent> due;
  // The queue is sorted by due frame, so the first event that is not due ends the search.
  while (!queue_.empty() && queue_.front().dueFrame <= now) {
    due.push_back(std::move(queue_.front().event));
    queue_.pop_front();
  }
  for (const UiInputEvent& event : due) Process(event);
}

void EventSystem::Process(const UiInputEvent& event) {
  using Kind = UiInputEvent::Kind;
  // Reads selected_ at each call, so if a handler changes the selection midway, the rest of the
  // text goes to the new object.
  auto toSelected = [&](auto&& call) { ExecuteOn<ITextInputHandler>(selected_.get(), call); };
  switch (event.kind) {
    case Kind::PointerDown: ProcessDown(event.pointerId, event.position); break;
    case Kind::PointerMove: ProcessMove(event.pointerId, event.position); break;
    case Kind::PointerUp:
    case Kind::PointerCancel: {
      const bool cancelled = event.kind == Kind::PointerCancel;
      auto it = pointers_.find(event.pointerId);
      // A release or cancel for a pointer with no state is ignored, such as a second release of
      // the same finger.
      if (it == pointers_.end()) break;
      // Must run before the erase below, since ProcessUp works on the entry in pointers_.
      ProcessUp(event.pointerId, cancelled ? it->second.position : event.position, cancelled);
      // A lifted finger is gone; the mouse stays where it is.
      if (event.pointerId != kMousePointer || cancelled) pointers_.erase(event.pointerId);
      break;
    }
    case Kind::Text: {
      // Runs of printable text go as one piece; control characters act as their keys.
      size_t start = 0;
      const std::string& text = event.text;
      // Runs one step past the last character to flush the final piece: "ab\ncd" sends "ab", a
      // submit, then "cd".
      for (size_t i = 0; i <= text.size(); ++i) {
        const bool end = i == text.size();
        const char ch = end ? '\0' : text[i];
        // Comparing single bytes cannot split a UTF-8 character, because the bytes of multi-byte
        // characters are all 0x80 or above.
        if (!end && ch != '\b' && ch != '\n' && ch != '\r') continue;
        if (i > start) {
          const std::string_view piece(text.data() + start, i - start);
          toSelected([&](ITextInputHandler& h) { h.OnTextInput(piece); });
        }
        if (ch == '\b') toSelected([](ITextInputHandler& h) { h.OnBackspace(); });
        if (ch == '\n' || ch == '\r') toSelected([](ITextInputHandler& h) { h.OnSubmit(); });
        start = i + 1;
      }
      break;
    }
    case Kind::Backspace: toSelected([](ITextInputHandler& h) { h.OnBackspace(); }); break;
    case Kind::Submit: toSelected([](ITextInputHandler& h) { h.OnSubmit(); }); break;
  }
}

PointerEventData& EventSystem::State(int pointerId) {
  // Creates the state when a pointer id is first seen.
  PointerEventData& data = pointers_[pointerId];
  data.pointerId = pointerId;
  data.eventSystem = this;
  return data;
}

void EventSystem::Raycast(PointerEventData& data) const {
  std::vector<RaycastResult> hits;
  RaycastAll(data.position, hits);
  data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
}

void EventSystem::UpdateEnter(PointerEventData& data, GameObject* hit) {
  // Hover belongs to the nearest ancestor with an enter handler, so moving between two children of
  // the same handler sends no exit or enter.
  GameObject* target = FindHandler<IPointerEnterHandler>(hit);
  GameObject* previous = data.pointerEnter.get();
  if (target == previous) return;
  // Stored before the calls, so handlers already see the new target; the old one is exited before
  // the new one is entered.
  data.pointerEnter = target;
  ExecuteOn<IPointerExitHandler>(previous, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
  ExecuteOn<IPointerEnterHandler>(target, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

void EventSystem::ProcessDown(int pointerId, const Vector2& position) {
  PointerEventData& d = State(pointerId);
  // A second press without a release (a lost up event): end the first one without a click.
  if (d.pressed) ProcessUp(pointerId, d.position, true);

  d.delta = Vector2::zero;
  d.position = position;
  d.pressPosition = position;
  Raycast(d);
  d.pointerPressRaycast = d.pointerCurrentRaycast;
  GameObject* hit = d.pointerCurrentRaycast.gameObject.get();
  UpdateEnter(d, hit);

  if (GameObject* selected = selected_.get()) {
    // A press inside the selected object's subtree keeps the selection; one elsewhere clears it.
    // This happens before the down handlers run, so an object they select is not deselected again
    // by the same press.
    if (!hit || !hit->transform().IsChildOf(selected->transform())) SetSelectedGameObject(nullptr);
  }

  d.pressed = true;
  d.dragging = false;
  d.eligibleForClick = true;
  // Reset before OnInitializePotentialDrag, which may clear it; resetting it later would discard
  // that choice.
  d.useDragThreshold = true;
  d.rawPointerPress = hit;
  GameObject* press = ExecuteHierarchy<IPointerDownHandler>(
      hit, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
  GameObject* click = FindHandler<IPointerClickHandler>(hit);
  // Without a down handler the click target counts as pressed, so it still receives the
  // pointer-up.
  d.pointerPress = press ? press : click;
  d.pointerClick = click;
  // The drag target is chosen by IDragHandler alone. Begin, end and initialize calls go to this
  // same object and are not looked up separately.
  d.pointerDrag = FindHandler<IDragHandler>(hit);
  ExecuteOn<IInitializePotentialDragHandler>(
      d.pointerDrag.get(),
      [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::ProcessMove(int pointerId, const Vector2& position) {
  PointerEventData& d = State(pointerId);
  // Must be computed before the stored position is overwritten.
  d.delta = position - d.position;
  d.position = position;
  Raycast(d);
  UpdateEnter(d, d.pointerCurrentRaycast.gameObject.get());
  // Hover is tracked without a press; everything below needs one.
  if (!d.pressed) return;

  GameObject* drag = d.pointerDrag.get();
  if (drag && !d.dragging) {
    const float threshold = dragThreshold_;
    // Compares squared lengths: with a threshold of 10, a move of (6, 8) gives 36 + 64 = 100 and
    // starts the drag. Distance counts from the press position, so slow movement adds up. Without
    // the threshold, the first nonzero movement is enough.
    const bool begin = d.useDragThreshold
                           ? (position - d.pressPosition).sqrMagnitude() >= threshold * threshold
                           : d.delta.sqrMagnitude() > 0;
    if (begin) {
      d.dragging = true;
      ExecuteOn<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
      // Another object took the drag: the pressed one is released and will not be clicked.
      if (GameObject* press = d.pointerPress.get(); press != drag) {
        ExecuteOn<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        d.eligibleForClick = false;
        // Cleared so that ProcessUp does not send this object a second pointer-up.
        d.pointerPress = nullptr;
      }
    }
  }
  if (d.dragging) {
    // The move that starts a drag also delivers its first OnDrag. The target is read again because
    // OnBeginDrag may have destroyed it.
    ExecuteOn<IDragHandler>(d.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(d); });
  }
}

void EventSystem::ProcessUp(int pointerId, const Vector2& position, bool cancelled) {
  PointerEventData& d = State(pointerId);
  // A release at a new position first counts as a move, so hover and drag see the final point.
  // That move can itself start a drag and so rule out the click.
  if (!cancelled && position != d.position) ProcessMove(pointerId, position);
  if (!d.pressed) return;
  d.delta = Vector2::zero;
  // Casts again even when the pointer has not moved, because the UI under it may have changed.
  Raycast(d);
  GameObject* hit = d.pointerCurrentRaycast.gameObject.get();

  ExecuteOn<IPointerUpHandler>(d.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
  GameObject* click = d.pointerClick.get();
  // Compares click handlers rather than raw hits, so pressing a button's label and releasing on
  // its background still clicks the button.
  if (!cancelled && d.eligibleForClick && click && FindHandler<IPointerClickHandler>(hit) == click) {
    const float now = static_cast<float>(engine_.clock().unscaledTime);
    // Each click is measured against the previous one, not the first: clicks at 1.0, 1.2 and 1.45
    // seconds count 1, 2 and 3, and one at 1.8 starts again at 1. Other pointers than the mouse
    // restart at 1 each time, since their state is erased on release.
    d.clickCount = (d.clickCount > 0 && now - d.clickTime <= kDoubleClickSeconds) ? d.clickCount + 1 : 1;
    d.clickTime = now;
    ExecuteOn<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
  }
  // Comes after the up and click calls, so a click handler can still see that a drag is in
  // progress.
  if (d.dragging) {
    ExecuteOn<IEndDragHandler>(d.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
  }

  // The press record is cleared only once the handlers above have run, because they receive this
  // same data.
  d.pressed = false;
  d.dragging = false;
  d.eligibleForClick = false;
  d.pointerPress = nullptr;
  d.rawPointerPress = nullptr;
  d.pointerClick = nullptr;
  d.pointerDrag = nullptr;
  // A lifted finger or a cancelled pointer no longer hovers, so its target gets an exit.
  if (pointerId != kMousePointer || cancelled) UpdateEnter(d, nullptr);
}

// ---- queries -----------------------------------------------------------------------------------

void EventSystem::RaycastAll(const Vector2& screenPosition, std::vector<RaycastResult>& out) const {
  out.clear();
  int index = 0;
  ForEachUiGraphic(engine_, [&](const UiDrawItem& item) {
    // Counts skipped graphics as well, so drawIndex is the place in the full draw order.
    const int drawIndex = index++;
    if (!item.graphic->raycastTarget() || !item.group.blocksRaycasts) return;
    // Returning here skips only this graphic; those drawn beneath it are still tested.
    if (!item.rectTransform->ContainsScreenPoint(screenPosition)) return;
    RaycastResult hit;
    hit.gameObject = &item.graphic->gameObject();
    hit.graphic = item.graphic;
    hit.screenPosition = screenPosition;
    hit.sortingOrder = item.canvas->sortingOrder();
    hit.depth = item.depth;
    hit.drawIndex = drawIndex;
    out.push_back(std::move(hit));
  }, UiItemFields::HitTest);
  std::reverse(out.begin(), out.end());  // drawn last is on top
}

bool EventSystem::IsPointerOverUI(const Vector2& screenPosition) const {
  std::vector<RaycastResult> hits;
  RaycastAll(screenPosition, hits);
  return !hits.empty();
}

const PointerEventData* EventSystem::pointer(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : &it->second;
}

bool EventSystem::IsPointerPressed(int pointerId) const {
  const PointerEventData* d = pointer(pointerId);
  return d && d->pressed;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
  GameObject* previous = selected_.get();
  // Selecting the current object again sends no callbacks.
  if (previous == object) return;
  // Stored before the callbacks, so a handler that asks for the selection gets the new object, or
  // null after a deselect.
  selected_ = object;
  ExecuteOn<IDeselectHandler>(previous, [](IDeselectHandler& h) { h.OnDeselect(); });
  ExecuteOn<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}
