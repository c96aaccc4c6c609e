#pragma once
// SceneManager: the build list (index -> name -> builder) and scenes known by name only. A load
// happens at the end of the frame that asked for it: the current scene's objects are destroyed, except
// those kept across loads, and the new scene is built.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

class Engine;

// Builds a scene's objects in the running engine.
using SceneBuilder = std::function<void()>;

struct SceneInfo {
  std::string name;
  int buildIndex = -1;  // -1 for scenes outside the build list
  int handle = 1;
};

class SceneManager {
 public:
  explicit SceneManager(Engine& engine) : engine_(engine) {}

  int AddToBuildList(std::string name, SceneBuilder builder);
  void AddScene(std::string name, SceneBuilder builder);
  void ClearScenes();

  int sceneCountInBuildSettings() const { return static_cast<int>(buildList_.size()); }
  std::optional<std::string> BuildSceneName(int buildIndex) const;

  // False, with an error line, for a scene that does not exist.
  bool LoadScene(int buildIndex);
  bool LoadScene(std::string_view name);
  bool loadPending() const { return pending_.has_value(); }

  const SceneInfo& activeScene() const { return active_; }
  Event<const SceneInfo&> sceneLoaded;

 private:
  friend class Engine;
  struct Entry {
    std::string name;
    SceneBuilder builder;
    int buildIndex;
  };
  const Entry* FindByName(std::string_view name) const;
  void ProcessPendingLoad();

  Engine& engine_;
  std::vector<Entry> buildList_;
  std::vector<Entry> namedScenes_;
  std::optional<Entry> pending_;
  SceneInfo active_;
};
