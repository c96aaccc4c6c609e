#pragma once
// Engine: one running game — its objects, clock, routines, scenes, systems and services.
//
// Engine::Step(dt) runs one frame in this order:
//   1. the clock advances (scaled by timeScale; deltaTime clamped to maximumDeltaTime);
//   2. OnStart of live behaviours not yet started;
//   3. zero or more physics steps of fixedDeltaTime, each: OnFixedUpdate, the systems' physics step
//      (simulation and contact callbacks), routines waiting for the physics step;
//   4. input (systems);
//   5. OnUpdate, routines waiting a frame, seconds or a condition, then the systems' after-update (tweens);
//   6. OnLateUpdate, rendering (systems);
//   7. routines waiting for the end of the frame, destructions, a requested scene load.
// While a scene or prefab is built, life-cycle calls wait until the builder returns, then run in
// creation order.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/FrameClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/services/Log.h"

class Analytics;
class Device;
class Haptics;
class Prefs;
class CaptureLogSink;

struct EngineOptions {
  // Where prefs, log and analytics live. Empty: nothing touches the disk (prefs in memory).
  std::optional<std::filesystem::path> dataDir;
  // Overrides the prefs file inside dataDir (tests use a private temporary file).
  std::optional<std::filesystem::path> prefsFile;
  LogLevel consoleLevel = LogLevel::Warning;
  bool consoleLog = true;
  int randomSeed = 0;
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine that runs now (the most recently constructed one still alive).
  static Engine& Current();
  static Engine* TryCurrent();

  void Step(float deltaTime);

  FrameClock& clock() { return clock_; }
  const FrameClock& clock() const { return clock_; }
  RoutineScheduler& routines() { return routines_; }
  SceneManager& scenes() { return *scenes_; }

  Log& log() { return log_; }
  Prefs& prefs() { return *prefs_; }
  Haptics& haptics() { return *haptics_; }
  Device& device() { return *device_; }
  Analytics& analytics() { return *analytics_; }
  const EngineOptions& options() const { return options_; }

  // Systems: created on first use, destroyed after every object.
  template <class S>
  S& System() {
    auto it = systemIndex_.find(typeid(S));
    if (it != systemIndex_.end()) return static_cast<S&>(*systems_[it->second]);
    systems_.push_back(std::make_unique<S>(*this));
    systemIndex_[typeid(S)] = systems_.size() - 1;
    return static_cast<S&>(*systems_.back());
  }
  template <class S>
  S* FindSystem() {
    auto it = systemIndex_.find(typeid(S));
    return it == systemIndex_.end() ? nullptr : static_cast<S*>(systems_[it->second].get());
  }

  // ---- objects ----
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  template <class TTransform>
  GameObject& CreateObjectWith(std::string name, Transform* parent = nullptr) {
    return CreateObjectImpl(std::move(name), parent, std::make_unique<TTransform>());
  }
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  // Destroys now, with OnDisable and OnDestroy; for teardown and tools, not for game code.
  void DestroyImmediate(GameObject* object);
  void DontDestroyOnLoad(GameObject& object);

  // Every component in creation order (entries may be null after destruction).
  const std::vector<Component*>& allComponents() const { return components_; }
  size_t objectCount() const { return objects_.size(); }

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (Component* c : components_) {
      if (!c || c->destroyed_) continue;
      if (T* t = dynamic_cast<T*>(c); t && Findable(*c, includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> found;
    for (Component* c : components_) {
      if (!c || c->destroyed_) continue;
      if (T* t = dynamic_cast<T*>(c); t && Findable(*c, includeInactive)) found.push_back(t);
    }
    return found;
  }

  // ---- building: life-cycle calls wait until the outermost build ends ----
  void BeginBuild();
  void EndBuild();
  bool building() const { return buildDepth_ > 0; }

  // Used by GameObject, Transform and Behaviour to keep life-cycle states in step.
  void OnComponentAdded(Component& component);
  void OnActivityChanged(GameObject& object);
  void OnBehaviourEnabledChanged(Behaviour& behaviour);
  void OnParentChanged(Transform& child, Transform* oldParent);

 private:
  friend class SceneManager;
  friend class Prefab;

  GameObject& CreateObjectImpl(std::string name, Transform* parent,
                               std::unique_ptr<Transform> transform);
  bool Findable(const Component& c, bool includeInactive) const;
  void Reconcile(Component& component);
  void ReconcileTree(GameObject& root);
  void RunStarts();
  template <class Fn>
  void ForEachLive(uint8_t hook, Fn&& call);
  void FixedStep();
  void DestroyNow(GameObject& object, bool notifyParent);
  void DestroyComponentNow(Component& component);
  void ReleaseObject(GameObject& object);
  void ProcessDestructions();
  void UnloadSceneObjects(int sceneHandle);
  void CompactComponents();
  void Unregister(Component& component);
  void SendParentChanged(GameObject& object);
  void SendChildrenChanged(GameObject& object);
  void SetSceneOfTree(GameObject& object, int scene);
  static size_t HookSlot(uint8_t hook) { return hook == 1 ? 0 : hook == 2 ? 1 : 2; }

  EngineOptions options_;
  Engine* previous_ = nullptr;
  FrameClock clock_;
  double fixedAccumulator_ = 0;

  Log log_;
  std::shared_ptr<LogSink> consoleSink_;
  std::shared_ptr<LogSink> fileSink_;
  std::unique_ptr<Prefs> prefs_;
  std::unique_ptr<Haptics> haptics_;
  std::unique_ptr<Device> device_;
  std::unique_ptr<Analytics> analytics_;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;
  size_t deadComponents_ = 0;
  std::vector<Behaviour*> hookLists_[3];  // behaviours per frame hook, in creation order
  std::vector<Behaviour*> startQueue_;
  std::vector<Component*> buildQueue_;
  int buildDepth_ = 0;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  bool tearingDown_ = false;

  RoutineScheduler routines_{clock_};
  std::unique_ptr<SceneManager> scenes_;
  std::unordered_map<const void*, Ref<GameObject>> templates_;  // prefab data -> template copy
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::unordered_map<std::type_index, size_t> systemIndex_;
};

// Game-facing shortcuts on the running engine.
GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
void Destroy(GameObject* object);
void Destroy(Component* component);
void DontDestroyOnLoad(GameObject& object);
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  return Engine::Current().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  return Engine::Current().FindObjectsOfType<T>(includeInactive);
}
