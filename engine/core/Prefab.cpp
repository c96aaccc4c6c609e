/*
 * Turns a shared name-and-builder record into object trees in the current engine. Build makes a
 * new tree per call, while Template keeps one inactive copy per record in the engine's map. Both
 * run the builder between BeginBuild and EndBuild.
 */
#include "engine/core/Prefab.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace {
const std::string kEmptyName;
}

Prefab::Prefab(std::string name, PrefabBuilder builder)
    : data_(std::make_shared<const Data>(Data{std::move(name), std::move(builder)})) {}

const std::string& Prefab::name() const { return data_ ? data_->name : kEmptyName; }

GameObject* Prefab::Build(Transform* parent, bool inactive) const {
  if (!data_) {
    Debug::LogError("cannot instantiate an empty prefab");
    return nullptr;
  }
  Engine& engine = Engine::Current();
  engine.BeginBuild();
  GameObject& root = engine.CreateObject(data_->name, parent);
  // The builder may destroy the root, so later steps ask this reference before touching `root`,
  // and the caller then gets null.
  Ref<GameObject> rootRef(root);
  if (data_->builder) data_->builder(root);
  if (inactive && rootRef) root.SetActive(false);
  engine.EndBuild();
  return rootRef.get();
}

GameObject* Prefab::Template() const {
  if (!data_) return nullptr;
  Engine& engine = Engine::Current();
  // Keyed by the address of the shared data, so copies of a prefab find the same template. An
  // entry whose object was destroyed reads null and is built again.
  auto it = engine.templates_.find(data_.get());
  if (it != engine.templates_.end()) {
    if (GameObject* existing = it->second.get()) return existing;
  }
  engine.BeginBuild();
  GameObject& root = engine.CreateObject(data_->name);
  Ref<GameObject> rootRef(root);
  if (data_->builder) data_->builder(root);
  if (rootRef) {
    root.SetActive(false);
    engine.SetSceneOfTree(root, GameObject::kTemplateScene);
  }
  engine.EndBuild();
  engine.templates_[data_.get()] = rootRef;
  return rootRef.get();
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent) { return prefab.Build(parent, false); }

GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  Engine& engine = Engine::Current();
  // Build opens and closes its own pair inside this one, so the pose is set before the outer
  // EndBuild.
  engine.BeginBuild();
  GameObject* object = prefab.Build(parent, false);
  if (object) object->transform().SetPositionAndRotation(position, rotation);
  engine.EndBuild();
  return object;
}
