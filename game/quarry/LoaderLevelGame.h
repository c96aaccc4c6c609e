#pragma once
// LoaderLevelGame: the loader scene's one component. On its first frame it loads the build scene of
// the saved level, level index + 1, capped at the last scene of the build list.

#include <cstdint>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "game/quarry/QuarryControllerState.h"

class LoaderLevelGame : public Behaviour {
 public:
  static constexpr std::string_view QUARRY_CONTROLLER_STATE_PREFS_KEY = "QuarryControllerState";

  // Reads the saved position (a fresh one when missing or unreadable).
  void LoadData();
  // The build index for a saved level with `sceneCount` scenes in the build: level + 1 within
  // 1..sceneCount - 1; -1 when the build holds no level scene.
  static int32_t SceneIndexFor(int32_t level, int32_t sceneCount);

  int32_t CountLevels() const { return _countLevels; }
  const QuarryControllerState& State() const { return quarryControllerState; }

 protected:
  void OnStart() override;

 private:
  int32_t _countLevels = 0;
  QuarryControllerState quarryControllerState;
};
