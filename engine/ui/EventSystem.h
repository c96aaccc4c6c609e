#pragma once
// EventSystem: routes pointer and keyboard input to the UI. The platform (or a test) queues input at
// any time; it is processed in the frame's input phase, in the order it was queued. Each pointer id
// is tracked on its own, so several fingers can press different controls at once.
//
// Routing for one pointer:
//   down  - the topmost raycast hit is found; pointer-down goes to the first object walking up from
//           it that handles it; the click and drag receivers are found the same way;
//   move  - enter / exit follow the hit; once the pointer has moved dragThreshold pixels from the
//           press (or at once, if the drag receiver cleared useDragThreshold) begin-drag is sent,
//           then drag on every move. When another object than the pressed one takes the drag, the
//           pressed one gets its pointer-up and loses the click;
//   up    - pointer-up to the pressed object; click when the pointer is released over the object
//           that would take the click at the press; end-drag when dragging.
// A pointer-down outside the selected object deselects it (an input field ends its edit).

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEventData.h"

class Engine;
class GameObject;

// One queued piece of input.
struct UiInputEvent {
  enum class Kind { PointerDown, PointerMove, PointerUp, PointerCancel, Text, Backspace, Submit };
  Kind kind = Kind::PointerMove;
  int pointerId = 0;
  Vector2 position;
  std::string text;  // Kind::Text only
};

class EventSystem : public EngineSystem {
 public:
  static constexpr float kDefaultDragThreshold = 10.0f;  // pixels

  explicit EventSystem(Engine& engine);
  ~EventSystem() override;

  // ---- input (queued, processed in OnInput) ----
  void PointerDown(int pointerId, const Vector2& screenPosition);
  void PointerMove(int pointerId, const Vector2& screenPosition);
  void PointerUp(int pointerId, const Vector2& screenPosition);
  // The pointer went away without a release (the window lost focus): up and end-drag, no click.
  void PointerCancel(int pointerId);
  // Text typed on the keyboard for the selected object; '\b' counts as backspace and '\n' or '\r'
  // as submit, so a script can type "12\n".
  void TypeText(std::string_view utf8);
  void Backspace();
  void Submit();
  // Queues `event` to be processed `frames` frames after the next input phase (0: the next one).
  void Queue(UiInputEvent event, int frames = 0);
  size_t pendingInput() const { return queue_.size(); }

  // ---- queries ----
  // Every graphic that takes raycasts under the point, topmost first. `out` is cleared first.
  void RaycastAll(const Vector2& screenPosition, std::vector<RaycastResult>& out) const;
  bool IsPointerOverUI(const Vector2& screenPosition) const;
  // The state of a pointer, or null if the event system has not seen it (or it was a finger that
  // has been lifted).
  const PointerEventData* pointer(int pointerId) const;
  bool IsPointerPressed(int pointerId) const;

  float dragThreshold() const { return dragThreshold_; }
  void SetDragThreshold(float pixels);  // at least 0

  GameObject* selectedGameObject() const { return selected_.get(); }
  // Deselects the current object (OnDeselect) and selects `object` (OnSelect).
  void SetSelectedGameObject(GameObject* object);

  // ---- frame ----
  void OnInput() override;

  // The first object, walking up from `start`, with a live behaviour implementing H.
  template <class H>
  static GameObject* FindHandler(GameObject* start);

 private:
  struct Pending {
    int64_t dueFrame;
    UiInputEvent event;
  };
  void Process(const UiInputEvent& event);
  void ProcessDown(int pointerId, const Vector2& position);
  void ProcessMove(int pointerId, const Vector2& position);
  void ProcessUp(int pointerId, const Vector2& position, bool cancelled);
  void UpdateEnter(PointerEventData& data, GameObject* hit);
  void Raycast(PointerEventData& data) const;
  PointerEventData& State(int pointerId);

  Engine& engine_;
  std::deque<Pending> queue_;
  std::map<int, PointerEventData> pointers_;
  Ref<GameObject> selected_;
  float dragThreshold_ = kDefaultDragThreshold;
};

// ---- template ----
template <class H>
GameObject* EventSystem::FindHandler(GameObject* start) {
  for (GameObject* go = start; go;) {
    if (go->activeInHierarchy()) {
      for (const auto& c : go->components()) {
        if (c->isLive() && dynamic_cast<H*>(c.get())) return go;
      }
    }
    Transform* parent = go->transform().parent();
    go = parent ? &parent->gameObject() : nullptr;
  }
  return nullptr;
}
