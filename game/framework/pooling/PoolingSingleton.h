#pragma once
// PoolingSingleton<T>: the singleton base for a pool component. Instance() finds or creates the one
// T exactly as Singleton<T> does. A duplicate destroys its own object (its pools are still filled);
// disabling the recorded instance destroys its object.

#include "game/framework/Singleton.h"
#include "game/framework/pooling/PoolingObjectBase.h"

namespace Ovek_Framework {

template <class T>
class PoolingSingleton : public PoolingObjectBase {
 public:
  static T& Instance() { return SingletonInstance<T>::Get(); }

 protected:
  void OnCreate() override {
    if (!SingletonInstance<T>::Claim(static_cast<T*>(this))) Destroy(&gameObject());
    PoolingObjectBase::OnCreate();
  }
  void OnDisable() override {
    if (SingletonInstance<T>::Recorded() != static_cast<T*>(this)) return;
    Destroy(&gameObject());
    SingletonInstance<T>::Release(static_cast<T*>(this));
  }
  void OnDestroy() override { SingletonInstance<T>::Release(static_cast<T*>(this)); }
};

}  // namespace Ovek_Framework
