/*
 * Gathers run statistics from two sources: events, which update counters as they arrive, and
 * controllers in the current scene, which are looked up whenever a line is printed. A scene load
 * leads to OnSceneLoaded, which resets the progress and calls Listen to register the event
 * listeners again. The counts of wins and cleared layers carry over from scene to scene.
 */
#include "app/RunMonitor.h"

#include <any>

#include <fmt/format.h>

#include "game/economy/GameStatsController.h"
#include "game/framework/events/EventController.h"
#include "game/quarry/CurrentLevelController.h"

using Ovek_Framework::Events::EventController;
using Ovek_Framework::Events::ObservedEventType;
using Ovek_Framework::Events::Ovek_EventHandler;

RunMonitor::RunMonitor(Engine& engine) : engine_(engine) {
  // Kept as a member so that the destructor can unsubscribe the same handler; the engine must
  // therefore outlive the monitor.
  sceneHandler_ = Handler<const SceneInfo&>([this](const SceneInfo&) { OnSceneLoaded(); });
  engine_.scenes().sceneLoaded.Subscribe(sceneHandler_);
}

RunMonitor::~RunMonitor() { engine_.scenes().sceneLoaded.Unsubscribe(sceneHandler_); }

// A level scene clears the bus while it is built, so the listeners go on after every load.
void RunMonitor::OnSceneLoaded() {
  progress_ = 0;
  if (auto* level = engine_.FindObjectOfType<CurrentLevelController>()) {
    // The index counts from 0 and the shown number from 1. A scene without a level controller
    // leaves the previous number in place.
    levelNumber_ = level->CurrentLevelIndex() + 1;
  }
  Listen();
}

void RunMonitor::Listen() {
  EventController::AddListener(ObservedEventType::LevelWon,
                               Ovek_EventHandler::HandlerType([this](const std::any&) {
                                 // A win also counts as a cleared layer and sets the progress to
                                 // full. Two QuarryLevelCleared events followed by one LevelWon
                                 // leave layersCleared_ at 3.
                                 ++levelsWon_;
                                 ++layersCleared_;
                                 progress_ = 1;
                               }));
  EventController::AddListener(ObservedEventType::QuarryLevelCleared,
                               Ovek_EventHandler::HandlerType([this](const std::any&) { ++layersCleared_; }));
  EventController::AddListener(ObservedEventType::LevelProgressChanged,
                               Ovek_EventHandler::HandlerType([this](const std::any& payload) {
                                 // The pointer form of any_cast gives null for a payload that is
                                 // not a float, so such an event is ignored instead of throwing.
                                 if (const float* value = std::any_cast<float>(&payload)) progress_ = *value;
                               }));
}

// Looked up on each call because the controller belongs to the scene and changes with it; 0 stands
// for no level.
int RunMonitor::layer() const {
  auto* level = engine_.FindObjectOfType<CurrentLevelController>();
  return level ? level->GetCurrentLevel() : 0;
}

// Gives 0 when the scene has no stats controller.
int64_t RunMonitor::gold() const {
  auto* stats = engine_.FindObjectOfType<GameStatsController>();
  return stats ? stats->GoldCount() : 0;
}

std::string RunMonitor::ProgressLine() const {
  return fmt::format("progress: t={:.0f}s level={} layer={} progress={:.2f} gold={}",
                     engine_.clock().time, levelNumber_, layer(), progress_, gold());
}

std::string RunMonitor::SummaryLine(double realSeconds) const {
  // The won field is a yes or no, not a count: three wins still print won=1.
  return fmt::format("summary: level={} won={} layers={} gold={} game_seconds={:.1f} real_seconds={:.1f}",
                     levelNumber_, levelsWon_ > 0 ? 1 : 0, layersCleared_, gold(), engine_.clock().time,
                     realSeconds);
}
