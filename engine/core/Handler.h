#pragma once
// Handler<Args...>: one callable entry of a multicast value. Handlers bound to a member function
// compare equal by (object, method), so a subscriber can remove exactly what it added. A handler bound
// to an engine object is skipped once that object has been destroyed.

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Object.h"

namespace handler_detail {
uint64_t NextLambdaId();
}

template <class... Args>
class Handler {
 public:
  Handler() = default;

  // A free callable. Each handler made this way is equal only to its own copies.
  template <class F, class = std::enable_if_t<std::is_invocable_v<F&, Args...> &&
                                              !std::is_same_v<std::decay_t<F>, Handler>>>
  Handler(F&& callable)
      : call_(std::forward<F>(callable)), lambdaId_(handler_detail::NextLambdaId()) {}

  // A member function of `target`. `method` may be declared in a base class of T.
  template <class T, class M>
  static Handler Bind(T* target, M method) {
    static_assert(std::is_member_function_pointer_v<M>, "Bind takes a member function pointer");
    static_assert(sizeof(M) <= sizeof(MethodBytes), "member pointer too large");
    Handler h;
    h.call_ = [target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); };
    h.target_ = static_cast<const void*>(target);
    h.methodType_ = &typeid(M);
    std::memcpy(h.method_.data(), &method, sizeof(M));
    if constexpr (std::is_base_of_v<Object, T>) h.life_ = target->lifeToken();
    return h;
  }

  bool IsAlive() const { return !life_ || life_->alive; }
  explicit operator bool() const { return static_cast<bool>(call_); }
  const void* target() const { return target_; }

  void operator()(Args... args) const {
    if (call_ && IsAlive()) call_(std::forward<Args>(args)...);
  }

  friend bool operator==(const Handler& a, const Handler& b) {
    if (a.lambdaId_ != 0 || b.lambdaId_ != 0) return a.lambdaId_ == b.lambdaId_;
    return a.target_ == b.target_ && a.methodType_ && b.methodType_ &&
           *a.methodType_ == *b.methodType_ && a.method_ == b.method_;
  }

 private:
  using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;
  std::function<void(Args...)> call_;
  const void* target_ = nullptr;
  const std::type_info* methodType_ = nullptr;
  MethodBytes method_{};
  uint64_t lambdaId_ = 0;
  std::shared_ptr<LifeToken> life_;
};
