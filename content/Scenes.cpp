/*
 * Fills the engine's build list from a fixed table; the scene builders are stored as callbacks, so
 * registering a scene does not build it.
 */
#include "content/Scenes.h"

#include <string>

#include "content/LevelScene.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "game/quarry/LoaderLevelGame.h"

const std::vector<LevelSceneEntry>& LevelScenes() {
  static const std::vector<LevelSceneEntry> scenes = {{"Level_01", "level_01.json"}};
  return scenes;
}

void BuildLoaderScene() {
  GameObject& cameraObject = CreateGameObject("Main Camera");
  cameraObject.SetTag(Camera::kMainCameraTag);
  cameraObject.AddComponent<Camera>();
  CreateGameObject("Loader").AddComponent<LoaderLevelGame>();
}

void RegisterScenes(Engine& engine) {
  SceneManager& scenes = engine.scenes();
  // Must be added first to take index 0.
  scenes.AddToBuildList(std::string(kLoaderSceneName), [] { BuildLoaderScene(); });
  for (const LevelSceneEntry& entry : LevelScenes()) {
    // The callback runs later, so it captures its own string rather than a view.
    const std::string file(entry.dataFile);
    scenes.AddToBuildList(std::string(entry.sceneName), [file] { BuildLevelSceneFromFile(file); });
  }
}
