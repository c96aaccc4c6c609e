#pragma once
// Ref<T>: a weak handle to an engine object. It reads as none (nullptr) once its target has been
// destroyed, so components may hold references to other objects across frames safely.

#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : target_(target), token_(target ? target->lifeToken() : nullptr) {}
  Ref(T& target) : Ref(&target) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : target_(other.get()), token_(other.get() ? other.token() : nullptr) {}

  T* get() const { return token_ && token_->alive ? target_ : nullptr; }
  operator T*() const { return get(); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }

  void reset() {
    target_ = nullptr;
    token_.reset();
  }
  const std::shared_ptr<LifeToken>& token() const { return token_; }

 private:
  T* target_ = nullptr;
  std::shared_ptr<LifeToken> token_;
};

// Compares what the references read now: two references to destroyed objects are equal (both none).
template <class T, class U>
bool operator==(const Ref<T>& a, const Ref<U>& b) {
  return a.get() == b.get();
}
template <class T>
bool operator==(const Ref<T>& a, std::nullptr_t) {
  return a.get() == nullptr;
}
