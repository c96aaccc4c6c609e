#pragma once
// EventController: the global event bus. Components register one combined handler per event type
// and raise events with a payload that may be empty. The bus object is kept across scene loads.
//
// Payloads are std::any values; a handler reads its type with std::any_cast<T>(&arg), which gives
// null (never a crash) for an empty payload or one of another type:
//
//   void OnLevelWon(const std::any& arg) {
//     if (const auto* data = std::any_cast<LevelWonData>(&arg)) ...
//   }
//   EventController::AddListener(ObservedEventType::LevelWon,
//                                Ovek_EventHandler::HandlerType::Bind(this, &X::OnLevelWon));
//
// Handlers bound to a component's method are skipped once that component is destroyed.

#include <any>
#include <map>

#include "engine/core/Multicast.h"
#include "game/framework/Singleton.h"
#include "game/framework/events/ObservedEventType.h"

namespace Ovek_Framework::Events {

using Ovek_EventHandler = Multicast<const std::any&>;

class EventController : public Singleton<EventController> {
 public:
  static void AddListener(ObservedEventType observedEventType, const Ovek_EventHandler& callback);
  static void RemoveListener(ObservedEventType observedEventType, const Ovek_EventHandler& callback);
  static void RemoveAllListener();
  static void TriggerEvent(ObservedEventType observedEventType, const std::any& param = {});

  std::map<ObservedEventType, Ovek_EventHandler> listeners;

 protected:
  // Only keeps the bus across scene loads; the first bus recorded stays the one in use.
  void OnCreate() override;
  void OnDestroy() override {}
};

}  // namespace Ovek_Framework::Events
