#pragma once
// Singleton<T>: a component class with one globally reachable instance. Instance() returns the
// recorded one, else the first active T in the loaded scenes, else a new object named after T.
// A second T created while the first is alive destroys its own object.

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"

namespace Ovek_Framework {

// The per-type record shared by Singleton<T> and PoolingSingleton<T>.
template <class T>
class SingletonInstance {
 public:
  static T& Get() {
    if (!instance) instance = FindObjectOfType<T>();
    if (!instance) {
      GameObject& host = CreateGameObject(TypeName<T>());
      instance = &host.template AddComponent<T>();
    }
    return *instance.get();
  }

  // The creation-step test: records `self` unless another live T is recorded already.
  static bool Claim(T* self) {
    T* recorded = instance.get();
    if (recorded && recorded != self) return false;
    instance = self;
    return true;
  }

  static void Release(T* self) {
    if (instance.get() == self) instance.reset();
  }

  static T* Recorded() { return instance.get(); }

 private:
  static inline Ref<T> instance;
};

template <class T>
class Singleton : public Behaviour {
 public:
  // Never none: finds or creates the one T.
  static T& Instance() { return SingletonInstance<T>::Get(); }

 protected:
  // Derived classes that override this call it first.
  void OnCreate() override {
    if (!SingletonInstance<T>::Claim(static_cast<T*>(this))) Destroy(&gameObject());
  }
  void OnDestroy() override { SingletonInstance<T>::Release(static_cast<T*>(this)); }
};

}  // namespace Ovek_Framework
