#pragma once
// Component: a part of one game object. The engine calls its life-cycle hooks; components never call
// them on each other.

#include <string>
#include <vector>

#include "engine/core/Object.h"

class Engine;
class GameObject;
class Transform;

class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  Engine& engine() const;
  const std::string& name() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

  // True once OnCreate has run (the object was active in the hierarchy at least once).
  bool isCreated() const { return created_; }
  // True while OnEnable has run without a matching OnDisable.
  bool isLive() const { return live_; }
  // Whether the component itself is switched on; behaviours and colliders can be switched off.
  virtual bool IsEnabledSelf() const { return true; }
  // OnDestroy has run (or the component went with its object before it was ever created).
  bool isDestroyed() const { return destroyed_; }

 protected:
  Component() = default;
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class Engine;
  friend class GameObject;
  friend class Lifecycle;

  GameObject* gameObject_ = nullptr;
  size_t registryIndex_ = 0;
  bool created_ = false;
  bool live_ = false;
  bool queued_ = false;      // waiting for the end of a scene or prefab build
  bool destroying_ = false;  // Destroy requested or under way
  bool destroyed_ = false;   // OnDestroy has run; memory goes with the object or right after
  bool isBehaviour_ = false;
};

