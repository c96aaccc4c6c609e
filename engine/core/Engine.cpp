/*
 * Runs the game: Step advances the clock and calls behaviours, routines and systems in a fixed
 * order, then carries out queued destructions and a pending scene load. Changes of activity,
 * parent, enabled state or components meet in Reconcile, which compares the wanted state with the
 * created_ and live_ flags and calls OnCreate, OnEnable or OnDisable for the difference. objects_
 * owns the objects, while components_, hookLists_, the start queue and the build queue hold plain
 * pointers that Unregister nulls before a component is freed. Handlers may re-enter the engine, so
 * flags change before callbacks, and many loops use snapshots, refs or indexes.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Debug.h"
#include "engine/math/Random.h"
#include "engine/services/Analytics.h"
#include "engine/services/Haptics.h"
#include "engine/services/Prefs.h"

namespace {
Engine* current = nullptr;
}  // namespace

// ---- construction ----------------------------------------------------------------------------

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
  // Engines nest like a stack. The destructor puts previous_ back, so they must be destroyed in
  // the reverse order of their construction.
  previous_ = current;
  current = this;
  if (options_.consoleLog) {
    consoleSink_ = std::make_shared<ConsoleLogSink>(options_.consoleLevel);
    log_.AddSink(consoleSink_);
  }
  if (options_.dataDir) {
    fileSink_ = std::make_shared<FileLogSink>(*options_.dataDir / "strata.log");
    log_.AddSink(fileSink_);
  }
  // An explicit prefs file wins over dataDir; with neither, prefs live in memory only.
  if (options_.prefsFile) {
    prefs_ = Prefs::Open(*options_.prefsFile, log_);
  } else if (options_.dataDir) {
    prefs_ = Prefs::Open(*options_.dataDir / "prefs.sqlite3", log_);
  } else {
    prefs_ = Prefs::OpenInMemory(log_);
  }
  std::optional<std::filesystem::path> analyticsFile;
  if (options_.dataDir) analyticsFile = *options_.dataDir / "analytics.jsonl";
  analytics_ = std::make_unique<Analytics>(analyticsFile, log_);
  haptics_ = std::make_unique<Haptics>(log_);
  device_ = std::make_unique<Device>(log_);
  Random::InitState(options_.randomSeed);
  // CreateObjectImpl asks scenes_ for the active scene, so no object can be created before this
  // line.
  scenes_ = std::make_unique<SceneManager>(*this);
}

Engine::~Engine() {
  // Keeps DestroyNow from sending children-changed messages, even for a DestroyImmediate called by
  // a handler during teardown.
  tearingDown_ = true;
  // Objects go first (their OnDisable and OnDestroy may still use systems and services).
  while (!objects_.empty()) {
    // The search restarts for each root, because DestroyNow reorders objects_ and handlers may add
    // or remove objects.
    GameObject* root = nullptr;
    for (auto& object : objects_) {
      if (!object->transform().parent()) {
        root = object.get();
        break;
      }
    }
    // If no root is found, taking the last object still lets the loop make progress.
    if (!root) root = objects_.back().get();
    DestroyNow(*root, false);
  }
  routines_.StopAll();
  while (!systems_.empty()) systems_.pop_back();
  scenes_.reset();
  current = previous_;
}

Engine& Engine::Current() {
  if (!current) {
    std::fputs("fatal: no engine is running\n", stderr);
    std::abort();
  }
  return *current;
}

Engine* Engine::TryCurrent() { return current; }

// ---- frame -----------------------------------------------------------------------------------

void Engine::Step(float deltaTime) {
  // A frame time that is negative, NaN or infinite (a clock hiccup) counts as no time at all.
  if (!std::isfinite(deltaTime) || deltaTime < 0) deltaTime = 0;
  FrameClock& c = clock_;
  ++c.frameCount;
  c.unscaledDeltaTime = deltaTime;
  // Only the scaled time is clamped. With a frame of 0.5 s, a maximum of 1/3 and timeScale 2,
  // deltaTime is about 0.667 while unscaledDeltaTime stays 0.5.
  c.deltaTime = std::min(deltaTime, c.maximumDeltaTime) * c.timeScale;
  c.time += c.deltaTime;
  c.unscaledTime += deltaTime;
  c.realtime += deltaTime;

  // Runs before physics so that OnStart precedes a behaviour's first frame hook. One that becomes
  // live later in this frame waits for the next Step.
  RunStarts();

  // Carries the remainder between frames: 0.05 s with a step of 0.02 gives two steps and leaves
  // about 0.01 for the next frame.
  fixedAccumulator_ += c.deltaTime;
  const double fixedStep = c.fixedDeltaTime;
  int steps = 0;
  // With the default clock this is int(16.67) + 1 = 17 steps. A timeScale above 1 can ask for
  // more, since it multiplies the clamped time.
  const int maxSteps = static_cast<int>(c.maximumDeltaTime / c.fixedDeltaTime) + 1;
  // The small tolerance lets a step run when rounding leaves the sum just short of it.
  while (fixedAccumulator_ + 1e-7 >= fixedStep) {
    fixedAccumulator_ -= fixedStep;
    FixedStep();
    if (++steps >= maxSteps) {
      // Drops the backlog beyond one step, so a slow frame doesn't burden the following ones. The
      // dropped time is never simulated, and fixedTime falls behind time.
      fixedAccumulator_ = std::min(fixedAccumulator_, fixedStep);
      break;
    }
  }

  // Indexing stays valid if a hook creates a system and systems_ grows; the new system then gets
  // this same hook in this pass.
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnInput();

  ForEachLive(Behaviour::kUpdate, [](Behaviour& b) { b.OnUpdate(); });
  routines_.RunPass({WaitKind::NextFrame, WaitKind::Seconds, WaitKind::RealSeconds, WaitKind::Until});
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnAfterUpdate();

  ForEachLive(Behaviour::kLateUpdate, [](Behaviour& b) { b.OnLateUpdate(); });
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnRender();

  routines_.RunPass({WaitKind::EndOfFrame});
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnEndOfFrame();
  // Destruction waits until the hooks and routines of the frame are done, so objects passed to
  // Destroy remain usable until here. The scene load follows for the same reason.
  ProcessDestructions();
  scenes_->ProcessPendingLoad();
}

void Engine::FixedStep() {
  // Advances first, so handlers in this step already see its time.
  clock_.fixedTime += clock_.fixedDeltaTime;
  clock_.inFixedStep = true;
  ForEachLive(Behaviour::kFixedUpdate, [](Behaviour& b) { b.OnFixedUpdate(); });
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnPhysicsStep(clock_.fixedDeltaTime);
  routines_.RunPass({WaitKind::PhysicsStep});
  clock_.inFixedStep = false;
}

void Engine::RunStarts() {
  std::vector<Behaviour*> queue;
  // Behaviours that become live during an OnStart land in the emptied startQueue_ and start next
  // frame.
  queue.swap(startQueue_);
  for (Behaviour* b : queue) {
    if (!b) continue;
    b->startQueued_ = false;
    // A behaviour disabled before its start leaves the queue here; Reconcile queues it again when
    // it next becomes live.
    if (b->started_ || !b->live_) continue;
    b->started_ = true;
    b->OnStart();
  }
}

template <class Fn>
void Engine::ForEachLive(uint8_t hook, Fn&& call) {
  const size_t slot = HookSlot(hook);
  std::vector<Behaviour*>& list = hookLists_[slot];
  // The count is fixed up front, so behaviours added by a handler wait for the next pass. Removal
  // during the pass only nulls entries, which keeps the indexes steady.
  const size_t count = list.size();
  bool holes = false;
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = list[i];
    if (!b) {
      holes = true;
      continue;
    }
    if (!(b->hooks_ & hook)) {  // the base hook ran: this behaviour has none
      list[i] = nullptr;
      b->hookIndex_[slot] = -1;
      holes = true;
      continue;
    }
    // Live but not started means it was enabled after RunStarts; its hooks wait until OnStart has
    // run.
    if (b->live_ && b->started_) call(*b);
  }
  if (!holes) return;
  // Keeps creation order; behaviours remember where they stand so that unregistering is O(1).
  size_t out = 0;
  // Closes the gaps in place: in [A, null, C], C moves from index 2 to 1 and its hookIndex_
  // follows. Entries appended during the pass are kept too.
  for (Behaviour* b : list) {
    if (!b) continue;
    b->hookIndex_[slot] = static_cast<int32_t>(out);
    list[out++] = b;
  }
  list.resize(out);
}

// ---- objects ---------------------------------------------------------------------------------

GameObject& Engine::CreateObject(std::string name, Transform* parent) {
  return CreateObjectImpl(std::move(name), parent, std::make_unique<Transform>());
}

// Registers the object and sets transform_ before Attach, because Attach may run OnCreate at once.
// The parent comes last, and OnParentChanged then gives the object its parent's scene and
// activity.
GameObject& Engine::CreateObjectImpl(std::string name, Transform* parent,
                                     std::unique_ptr<Transform> transform) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), scenes_->activeScene().handle));
  GameObject& object = *owned;
  object.registryIndex_ = objects_.size();
  objects_.push_back(std::move(owned));
  object.transform_ = transform.get();
  object.Attach(std::move(transform));
  if (parent) object.transform_->SetParent(parent, false);
  return object;
}

void Engine::OnComponentAdded(Component& c) {
  c.registryIndex_ = components_.size();
  components_.push_back(&c);
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    // Remembers the result of the cast, so later code can use a static_cast.
    c.isBehaviour_ = true;
    // Joins all the hook lists at first; ForEachLive drops it from those whose bit is cleared in
    // hooks_.
    for (uint8_t hook : {Behaviour::kUpdate, Behaviour::kFixedUpdate, Behaviour::kLateUpdate}) {
      std::vector<Behaviour*>& list = hookLists_[HookSlot(hook)];
      b->hookIndex_[HookSlot(hook)] = static_cast<int32_t>(list.size());
      list.push_back(b);
    }
  }
  Reconcile(c);
}

// Templates and destroyed objects stay hidden even when inactive ones are asked for. An object
// merely queued for destruction is still found.
bool Engine::Findable(const Component& c, bool includeInactive) const {
  const GameObject& go = *c.gameObject_;
  if (go.isTemplate() || go.destroyed_) return false;
  return includeInactive || go.activeInHierarchy_;
}

// Repeated calls are harmless, because callbacks run only when the flags differ from the wanted
// state.
void Engine::Reconcile(Component& c) {
  if (c.destroyed_) return;
  if (buildDepth_ > 0) {
    // queued_ keeps a component in the queue once, at the place of its first request.
    if (!c.queued_) {
      c.queued_ = true;
      buildQueue_.push_back(&c);
    }
    return;
  }
  GameObject& go = *c.gameObject_;
  // OnCreate waits for the object's first activation and runs once; templates never get it.
  if (go.activeInHierarchy_ && !c.created_ && !go.isTemplate()) {
    c.created_ = true;
    c.OnCreate();
    if (c.destroyed_) return;
  }
  if (c.created_) {
    const bool want = go.activeInHierarchy_ && c.IsEnabledSelf() && !go.destroyed_;
    if (want && !c.live_) {
      // Set before OnEnable, so a handler that disables its own behaviour re-enters here, sees it
      // as live and gets the matching OnDisable.
      c.live_ = true;
      if (c.isBehaviour_) {
        auto& b = static_cast<Behaviour&>(c);
        // Enabling again before or after OnStart doesn't queue a second start.
        if (!b.started_ && !b.startQueued_) {
          b.startQueued_ = true;
          startQueue_.push_back(&b);
        }
      }
      c.OnEnable();
    } else if (!want && c.live_) {
      c.live_ = false;
      c.OnDisable();
    }
  }
  // Deactivating the object stops its routines; disabling only the behaviour lets them run on.
  if (c.isBehaviour_ && !go.activeInHierarchy_) static_cast<Behaviour&>(c).StopAllRoutines();
}

// Works on copies of both lists, since handlers may add components or move children. A parent's
// components are reconciled before its children's.
void Engine::ReconcileTree(GameObject& object) {
  std::vector<Component*> snapshot;
  snapshot.reserve(object.components_.size());
  for (auto& c : object.components_) snapshot.push_back(c.get());
  for (Component* c : snapshot) Reconcile(*c);
  std::vector<Transform*> children = object.transform_->children();
  for (Transform* child : children) ReconcileTree(child->gameObject());
}

void Engine::OnActivityChanged(GameObject& object) {
  // Recompute activeInHierarchy below `object`, then bring each component in step, parents first.
  std::vector<GameObject*> changed;
  auto update = [&](auto& self, GameObject& go) -> void {
    const Transform* parent = go.transform_->parent();
    // A child with activeSelf_ true under an inactive parent gets true && false, so it is
    // inactive. Parents are computed first, so each child reads an up-to-date flag.
    bool now = go.activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (now != go.activeInHierarchy_) {
      go.activeInHierarchy_ = now;
      changed.push_back(&go);
    }
    for (Transform* child : go.transform_->children()) self(self, child->gameObject());
  };
  update(update, object);
  // Handlers run only after the flags of the whole tree are settled. Refs are needed because a
  // handler may destroy an object further down the list.
  std::vector<Ref<GameObject>> refs(changed.begin(), changed.end());
  for (auto& ref : refs) {
    GameObject* go = ref.get();
    if (!go) continue;
    std::vector<Component*> snapshot;
    for (auto& c : go->components_) snapshot.push_back(c.get());
    for (Component* c : snapshot) Reconcile(*c);
  }
}

void Engine::OnBehaviourEnabledChanged(Behaviour& behaviour) { Reconcile(behaviour); }

void Engine::SendParentChanged(GameObject& go) {
  for (auto& c : go.components_) {
    if (c->isBehaviour_ && c->live_) static_cast<Behaviour&>(*c).OnTransformParentChanged();
  }
  for (Transform* child : go.transform_->children()) SendParentChanged(child->gameObject());
}

void Engine::SendChildrenChanged(GameObject& go) {
  for (auto& c : go.components_) {
    if (c->isBehaviour_ && c->live_) static_cast<Behaviour&>(*c).OnTransformChildrenChanged();
  }
}

void Engine::SetSceneOfTree(GameObject& go, int scene) {
  go.scene_ = scene;
  for (Transform* child : go.transform_->children()) SetSceneOfTree(child->gameObject(), scene);
}

// An object moved to the root keeps its scene. Scene and activity are updated before the messages
// go out, so handlers see the final state.
void Engine::OnParentChanged(Transform& child, Transform* oldParent) {
  GameObject& go = child.gameObject();
  if (Transform* parent = child.parent()) {
    SetSceneOfTree(go, parent->gameObject().scene_);
  }
  OnActivityChanged(go);
  // Parent and children messages during a build are dropped, not queued.
  if (building()) return;
  SendParentChanged(go);
  if (oldParent) SendChildrenChanged(oldParent->gameObject());
  if (Transform* parent = child.parent()) SendChildrenChanged(parent->gameObject());
}

void Engine::DontDestroyOnLoad(GameObject& object) {
  GameObject& root = object.transform().root().gameObject();
  if (root.isTemplate()) return;
  // UnloadSceneObjects selects by scene handle, so the whole tree leaves its former scene.
  // Parenting it under a scene object later brings it back into that scene.
  SetSceneOfTree(root, GameObject::kKeptAcrossLoads);
}

// ---- building --------------------------------------------------------------------------------

void Engine::BeginBuild() { ++buildDepth_; }

void Engine::EndBuild() {
  // An unmatched call does nothing, and an inner end only lowers the depth: from 2 to 1 it
  // returns.
  if (buildDepth_ == 0 || --buildDepth_ > 0) return;
  // Components created by OnCreate handlers here are reconciled at once (no build is running).
  for (size_t i = 0; i < buildQueue_.size(); ++i) {
    Component* c = buildQueue_[i];
    // Unregister leaves a null for a component destroyed while it waited.
    if (!c) continue;
    c->queued_ = false;
    // A build nested in a handler drains and clears this same queue when it ends; the loop here
    // then finds it empty and stops.
    Reconcile(*c);
  }
  buildQueue_.clear();
}

// ---- destruction -----------------------------------------------------------------------------

void Engine::Destroy(GameObject* object) {
  // Null and repeated requests are ignored, so an object is queued once.
  if (!object || object->destroyRequested_ || object->destroyed_) return;
  object->destroyRequested_ = true;
  destroyQueue_.emplace_back(object);
}

void Engine::Destroy(Component* component) {
  if (!component || component->destroying_) return;
  if (dynamic_cast<Transform*>(component)) {
    Debug::LogError("a transform cannot be destroyed alone; destroy its object instead");
    return;
  }
  component->destroying_ = true;
  componentDestroyQueue_.emplace_back(component);
}

void Engine::DestroyImmediate(GameObject* object) {
  if (object && !object->destroyed_) DestroyNow(*object, true);
}

void Engine::ProcessDestructions() {
  // Handlers may request further destructions. Those go into the emptied queues, and the loop
  // repeats until both stay empty.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    std::vector<Ref<GameObject>> objects;
    objects.swap(destroyQueue_);
    for (auto& ref : objects) {
      if (GameObject* go = ref.get(); go && !go->destroyed_) DestroyNow(*go, true);
    }
    std::vector<Ref<Component>> components;
    components.swap(componentDestroyQueue_);
    for (auto& ref : components) {
      // A component whose object was destroyed just above is skipped, as its ref no longer yields
      // a live one.
      if (Component* c = ref.get(); c && !c->destroyed_) DestroyComponentNow(*c);
    }
  }
  CompactComponents();
}

void Engine::DestroyNow(GameObject& go, bool notifyParent) {
  if (go.destroyed_) return;
  // Set before any handler runs, so destroying the same object again from a handler has no effect.
  go.destroyed_ = true;
  Ref<GameObject> self(go);
  // Children go first; their parent clears its list once instead of each child searching it.
  std::vector<Transform*> children = go.transform_->children();
  for (Transform* child : children) DestroyNow(child->gameObject(), false);
  go.transform_->children_.clear();

  std::vector<Component*> snapshot;
  for (auto& c : go.components_) snapshot.push_back(c.get());
  // Every component is disabled before the first OnDestroy, so OnDestroy can still reach its
  // siblings in memory.
  for (Component* c : snapshot) {
    c->destroying_ = true;
    if (c->live_) {
      c->live_ = false;
      c->OnDisable();
    }
  }
  for (Component* c : snapshot) {
    if (c->isBehaviour_) static_cast<Behaviour*>(c)->StopAllRoutines();
    bool wasCreated = c->created_;
    c->destroyed_ = true;
    // A component whose object was never active had no OnCreate and gets no OnDestroy either.
    if (wasCreated) c->OnDestroy();
  }
  Transform* parent = go.transform_->parent_;
  if (parent) {
    // Only the top of a destroyed tree detaches itself here; for its descendants the parent is
    // already marked destroyed.
    if (!parent->gameObject().destroyed_) parent->RemoveChild(go.transform_);
    go.transform_->parent_ = nullptr;
    if (notifyParent && !tearingDown_ && !parent->gameObject().destroyed_) {
      SendChildrenChanged(parent->gameObject());
    }
  }
  ReleaseObject(go);
}

void Engine::DestroyComponentNow(Component& c) {
  if (c.live_) {
    c.live_ = false;
    c.OnDisable();
  }
  if (c.isBehaviour_) static_cast<Behaviour&>(c).StopAllRoutines();
  bool wasCreated = c.created_;
  c.destroyed_ = true;
  if (wasCreated) c.OnDestroy();
  Unregister(c);
  // Taken before the erase below, which frees the component.
  GameObject& go = *c.gameObject_;
  auto it = std::find_if(go.components_.begin(), go.components_.end(),
                         [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
  if (it != go.components_.end()) go.components_.erase(it);
}

void Engine::Unregister(Component& c) {
  if (c.registryIndex_ < components_.size() && components_[c.registryIndex_] == &c) {
    // Nulls the entry rather than erasing it, so other components keep their indexes and creation
    // order.
    components_[c.registryIndex_] = nullptr;
    ++deadComponents_;
  }
  if (c.queued_) std::replace(buildQueue_.begin(), buildQueue_.end(), &c, static_cast<Component*>(nullptr));
  if (!c.isBehaviour_) return;
  auto* b = static_cast<Behaviour*>(&c);
  for (size_t slot = 0; slot < 3; ++slot) {
    // An index of -1 means the behaviour has already left that list.
    const int32_t index = b->hookIndex_[slot];
    if (index >= 0 && static_cast<size_t>(index) < hookLists_[slot].size() && hookLists_[slot][index] == b) {
      hookLists_[slot][index] = nullptr;
    }
    b->hookIndex_[slot] = -1;
  }
  if (b->startQueued_) std::replace(startQueue_.begin(), startQueue_.end(), b, static_cast<Behaviour*>(nullptr));
}

void Engine::ReleaseObject(GameObject& go) {
  for (auto& c : go.components_) Unregister(*c);
  size_t index = go.registryIndex_;
  if (index < objects_.size() && objects_[index].get() == &go) {
    // Moved out first, so the object's destructor runs only once objects_ is consistent again.
    std::unique_ptr<GameObject> dying = std::move(objects_[index]);
    if (index + 1 != objects_.size()) {
      // Fills the gap with the last object in constant time: removing index 1 of 5 moves index 4
      // to 1. objects_ therefore doesn't keep creation order.
      objects_[index] = std::move(objects_.back());
      objects_[index]->registryIndex_ = index;
    }
    objects_.pop_back();
    // `dying` frees the object and its components here.
  }
}

void Engine::CompactComponents() {
  // Compacts only with at least 256 dead entries that make up half the list: 300 of 1000 wait, 300
  // of 600 are removed.
  if (deadComponents_ < 256 || deadComponents_ * 2 < components_.size()) return;
  size_t out = 0;
  for (Component* c : components_) {
    if (!c) continue;
    c->registryIndex_ = out;
    components_[out++] = c;
  }
  components_.resize(out);
  deadComponents_ = 0;
}

void Engine::UnloadSceneObjects(int sceneHandle) {
  // Roots are gathered first because DestroyNow reorders objects_; refs cover roots that a handler
  // destroys meanwhile.
  std::vector<Ref<GameObject>> roots;
  for (auto& object : objects_) {
    if (object->scene_ == sceneHandle && !object->transform_->parent()) roots.emplace_back(object.get());
  }
  for (auto& ref : roots) {
    if (GameObject* go = ref.get(); go && !go->destroyed_) DestroyNow(*go, false);
  }
  // Completes destructions requested by those handlers before the caller goes on.
  ProcessDestructions();
}

// ---- shortcuts -------------------------------------------------------------------------------

GameObject& CreateGameObject(std::string name, Transform* parent) {
  // These shortcuts abort the program when no engine is running, through Engine::Current.
  return Engine::Current().CreateObject(std::move(name), parent);
}
void Destroy(GameObject* object) { Engine::Current().Destroy(object); }
void Destroy(Component* component) { Engine::Current().Destroy(component); }
void DontDestroyOnLoad(GameObject& object) { Engine::Current().DontDestroyOnLoad(object); }
