#pragma once
// Multicast<Args...>: an immutable combined-handler value. Combining appends, removing drops the last
// equal member, and a raise works on the value it started with, so handlers added or removed while it
// runs count from the next raise.

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Handler.h"

template <class... Args>
class Multicast {
 public:
  using HandlerType = Handler<Args...>;

  Multicast() = default;
  Multicast(HandlerType handler) {
    if (handler) list_ = std::make_shared<const List>(List{std::move(handler)});
  }

  friend Multicast operator+(const Multicast& a, const Multicast& b) {
    if (b.empty()) return a;
    if (a.empty()) return b;
    List combined(*a.list_);
    combined.insert(combined.end(), b.list_->begin(), b.list_->end());
    return Multicast(std::move(combined));
  }

  // Removes the last occurrence of `b`'s handlers as a contiguous run; a single handler is the usual case.
  friend Multicast operator-(const Multicast& a, const Multicast& b) {
    if (a.empty() || b.empty() || b.size() > a.size()) return a;
    const List& outer = *a.list_;
    const List& inner = *b.list_;
    for (size_t start = outer.size() - inner.size() + 1; start-- > 0;) {
      if (std::equal(inner.begin(), inner.end(), outer.begin() + start)) {
        List rest(outer.begin(), outer.begin() + start);
        rest.insert(rest.end(), outer.begin() + start + inner.size(), outer.end());
        return Multicast(std::move(rest));
      }
    }
    return a;
  }

  friend Multicast operator+(const Multicast& a, const HandlerType& b) { return a + Multicast(b); }
  friend Multicast operator-(const Multicast& a, const HandlerType& b) { return a - Multicast(b); }

  Multicast& operator+=(const Multicast& other) { return *this = *this + other; }
  Multicast& operator-=(const Multicast& other) { return *this = *this - other; }
  Multicast& operator+=(const HandlerType& handler) { return *this = *this + Multicast(handler); }
  Multicast& operator-=(const HandlerType& handler) { return *this = *this - Multicast(handler); }

  bool empty() const { return !list_ || list_->empty(); }
  size_t size() const { return list_ ? list_->size() : 0; }
  explicit operator bool() const { return !empty(); }
  bool Contains(const HandlerType& handler) const {
    return list_ && std::find(list_->begin(), list_->end(), handler) != list_->end();
  }

  // Calls every handler of this value in order; handlers of destroyed objects are skipped.
  void Invoke(Args... args) const {
    if (empty()) return;
    std::shared_ptr<const List> snapshot = list_;
    for (const HandlerType& handler : *snapshot) handler(args...);
  }
  void operator()(Args... args) const { Invoke(args...); }

 private:
  using List = std::vector<HandlerType>;
  explicit Multicast(List list) {
    if (!list.empty()) list_ = std::make_shared<const List>(std::move(list));
  }
  std::shared_ptr<const List> list_;
};
