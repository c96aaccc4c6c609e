#pragma once
// Event<Args...>: an owner-local notification ("On..."). Subscribers add and remove handlers; the owner
// raises it. Raising works on the handlers present when the raise starts.

#include "engine/core/Multicast.h"

template <class... Args>
class Event {
 public:
  using HandlerType = Handler<Args...>;

  void Subscribe(const HandlerType& handler) { handlers_ += handler; }
  void Unsubscribe(const HandlerType& handler) { handlers_ -= handler; }
  template <class T, class M>
  void Subscribe(T* target, M method) {
    Subscribe(HandlerType::Bind(target, method));
  }
  template <class T, class M>
  void Unsubscribe(T* target, M method) {
    Unsubscribe(HandlerType::Bind(target, method));
  }
  Event& operator+=(const HandlerType& handler) {
    Subscribe(handler);
    return *this;
  }
  Event& operator-=(const HandlerType& handler) {
    Unsubscribe(handler);
    return *this;
  }

  void Raise(Args... args) const {
    Multicast<Args...> snapshot = handlers_;
    snapshot.Invoke(args...);
  }
  void Clear() { handlers_ = {}; }
  bool empty() const { return handlers_.empty(); }
  size_t size() const { return handlers_.size(); }
  const Multicast<Args...>& handlers() const { return handlers_; }

 private:
  Multicast<Args...> handlers_;
};
