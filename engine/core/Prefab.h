#pragma once
// Prefab: a named builder of an object tree. Instantiate builds a fresh copy (life-cycle calls wait
// until the builder returns, as for a scene). Template() is one inactive copy kept outside every
// scene, for reading a template's properties such as its local scale.

#include <functional>
#include <memory>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class GameObject;
class Transform;

// Fills `root`, an empty object named after the prefab, with components and children.
using PrefabBuilder = std::function<void(GameObject& root)>;

class Prefab {
 public:
  Prefab() = default;
  Prefab(std::string name, PrefabBuilder builder);

  const std::string& name() const;
  bool valid() const { return static_cast<bool>(data_); }
  explicit operator bool() const { return valid(); }
  friend bool operator==(const Prefab& a, const Prefab& b) { return a.data_ == b.data_; }

  // The template copy of the running engine, built on first use. Null for an empty prefab.
  GameObject* Template() const;

  // Builds a copy under the running engine's current build rules. Null for an empty prefab.
  GameObject* Build(Transform* parent, bool inactive) const;

 private:
  struct Data {
    std::string name;
    PrefabBuilder builder;
  };
  std::shared_ptr<const Data> data_;
};

// A fresh copy with the template's local pose under `parent` (or in the world).
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
// A fresh copy at a world position and rotation.
GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
