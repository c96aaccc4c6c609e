/*
 * Keeps one combined handler per event type in the singleton's map. Registering and removing
 * replace the stored combination, and raising an event looks it up and invokes it with the
 * payload.
 */
#include "game/framework/events/EventController.h"

namespace Ovek_Framework::Events {

void EventController::OnCreate() { DontDestroyOnLoad(gameObject()); }

void EventController::AddListener(ObservedEventType observedEventType,
                                  const Ovek_EventHandler& callback) {
  // Indexing creates an empty entry for a type seen for the first time, so the addition below
  // needs no special case.
  Ovek_EventHandler& entry = Instance().listeners[observedEventType];
  entry = entry + callback;
}

void EventController::RemoveListener(ObservedEventType observedEventType,
                                     const Ovek_EventHandler& callback) {
  auto& map = Instance().listeners;
  auto it = map.find(observedEventType);
  // The map entry stays after a removal, which is why TriggerEvent also tests for an empty
  // handler.
  if (it != map.end()) it->second = it->second - callback;
}

void EventController::RemoveAllListener() { Instance().listeners.clear(); }

void EventController::TriggerEvent(ObservedEventType observedEventType, const std::any& param) {
  auto& map = Instance().listeners;
  auto it = map.find(observedEventType);
  if (it == map.end() || it->second.empty()) return;
  // The value taken here is the one raised, whatever its handlers do to the map meanwhile.
  const Ovek_EventHandler handler = it->second;
  handler.Invoke(param);
}

}  // namespace Ovek_Framework::Events
