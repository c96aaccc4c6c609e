#pragma once
// The build list: the loader at index 0, then the level scenes in order.

#include <string_view>
#include <vector>

class Engine;

struct LevelSceneEntry {
  std::string_view sceneName;
  std::string_view dataFile;  // inside content/data/levels
};

inline constexpr std::string_view kLoaderSceneName = "Loader";
// The level scenes, build index = position + 1.
const std::vector<LevelSceneEntry>& LevelScenes();

// The loader scene: it loads the saved level's scene on its first frame.
void BuildLoaderScene();
// Adds the loader and every level scene to the engine's build list.
void RegisterScenes(Engine& engine);
