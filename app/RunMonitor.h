#pragma once
// RunMonitor: follows a run from the outside — levels won, layers cleared, the current level, layer,
// progress and gold — for the progress lines and the final summary of a run.

#include <cstdint>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Handler.h"

class RunMonitor {
 public:
  explicit RunMonitor(Engine& engine);
  ~RunMonitor();
  RunMonitor(const RunMonitor&) = delete;
  RunMonitor& operator=(const RunMonitor&) = delete;

  int levelsWon() const { return levelsWon_; }
  int layersCleared() const { return layersCleared_; }
  // The level number shown to the player (saved index + 1) of the level being played.
  int levelNumber() const { return levelNumber_; }
  int layer() const;
  float progress() const { return progress_; }
  int64_t gold() const;

  std::string ProgressLine() const;
  std::string SummaryLine(double realSeconds) const;

 private:
  void OnSceneLoaded();
  void Listen();

  Engine& engine_;
  Handler<const SceneInfo&> sceneHandler_;
  int levelsWon_ = 0;
  int layersCleared_ = 0;
  int levelNumber_ = 0;
  float progress_ = 0;
};
