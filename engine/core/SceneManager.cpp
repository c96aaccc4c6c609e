/*
 * Keeps two lists of scene builders and at most one requested load. LoadScene copies the chosen
 * entry into the pending slot, replacing an earlier request. ProcessPendingLoad later unloads the
 * active scene's objects, builds the new scene and raises sceneLoaded.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

int SceneManager::AddToBuildList(std::string name, SceneBuilder builder) {
  int index = static_cast<int>(buildList_.size());
  buildList_.push_back({std::move(name), std::move(builder), index});
  return index;
}

void SceneManager::AddScene(std::string name, SceneBuilder builder) {
  namedScenes_.push_back({std::move(name), std::move(builder), -1});
}

void SceneManager::ClearScenes() {
  buildList_.clear();
  namedScenes_.clear();
  pending_.reset();
}

std::optional<std::string> SceneManager::BuildSceneName(int buildIndex) const {
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) return std::nullopt;
  return buildList_[static_cast<size_t>(buildIndex)].name;
}

// The build list is searched first, so it wins when both lists hold the name. The pointer is good
// only until a list changes.
const SceneManager::Entry* SceneManager::FindByName(std::string_view name) const {
  for (const Entry& e : buildList_) {
    if (e.name == name) return &e;
  }
  for (const Entry& e : namedScenes_) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

bool SceneManager::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
    Debug::LogError("scene with build index " + std::to_string(buildIndex) +
                    " is not in the build list (" + std::to_string(sceneCountInBuildSettings()) +
                    " scenes)");
    return false;
  }
  pending_ = buildList_[static_cast<size_t>(buildIndex)];
  return true;
}

bool SceneManager::LoadScene(std::string_view name) {
  const Entry* entry = FindByName(name);
  if (!entry) {
    Debug::LogError("scene '" + std::string(name) + "' is not known");
    return false;
  }
  pending_ = *entry;
  return true;
}

void SceneManager::ProcessPendingLoad() {
  if (!pending_) return;
  Entry entry = std::move(*pending_);
  // Emptied before the builder and the sceneLoaded handlers run, so a load they request stays
  // pending for a later call.
  pending_.reset();
  engine_.UnloadSceneObjects(active_.handle);
  // The unload needs the old handle, so the switch follows it. Handle 1 is followed by 2 even when
  // the same scene is loaded again.
  active_ = SceneInfo{entry.name, entry.buildIndex, active_.handle + 1};
  engine_.BeginBuild();
  if (entry.builder) entry.builder();
  engine_.EndBuild();
  sceneLoaded.Raise(active_);
}
