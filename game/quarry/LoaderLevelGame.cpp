/*
 * Turns the saved level into a build index and loads that scene. OnStart needs both the scene
 * count and the saved record before it calls SceneIndexFor, and a result of -1 ends in a logged
 * error with no load.
 */
#include "game/quarry/LoaderLevelGame.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "game/framework/tools/PlayerPrefsWrapper.h"

using Ovek_Framework::Tools::PlayerPrefsWrapper;

void LoaderLevelGame::LoadData() {
  quarryControllerState = FromJson<QuarryControllerState>(PlayerPrefsWrapper::GetString(QUARRY_CONTROLLER_STATE_PREFS_KEY))
                              .value_or(QuarryControllerState{});
}

int32_t LoaderLevelGame::SceneIndexFor(int32_t level, int32_t sceneCount) {
  if (sceneCount < 2) return -1;
  // A negative saved level would point back at the loader itself and load it for ever.
  const int64_t wanted = static_cast<int64_t>(level) + 1;
  // With 4 scenes, level 0 gives 1 and level 7 gives 3. The 64-bit sum keeps the largest saved
  // level from overflowing.
  return static_cast<int32_t>(std::clamp<int64_t>(wanted, 1, sceneCount - 1));
}

void LoaderLevelGame::OnStart() {
  _countLevels = engine().scenes().sceneCountInBuildSettings();
  LoadData();
  const int32_t index = SceneIndexFor(quarryControllerState.level, _countLevels);
  if (index < 0) {
    Debug::LogError("LoaderLevelGame: the build list holds no level scene to load");
    return;
  }
  engine().scenes().LoadScene(index);
}
