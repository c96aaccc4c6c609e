#pragma once
// Routines: timed routines written as C++20 coroutines.
//
//   Routine Blink(Renderer& r) {
//     for (;;) { r.SetEnabled(!r.enabled()); co_await WaitSeconds(0.5f); }
//   }
//
// A routine is started with Behaviour::StartRoutine, which runs it up to its first wait. It then
// resumes at the point of the frame its wait names (see Engine::Step). `co_await` on another Routine
// runs that one nested, at once, and continues when it ends. Wait objects hold only their parameters,
// so one wait object may be shared and awaited by many routines.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

class Behaviour;
class Engine;
struct RoutineState;

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    RoutineState* state = nullptr;
    std::coroutine_handle<> continuation;  // the routine awaiting this one, if nested

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(Handle finished) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool valid() const { return static_cast<bool>(handle_); }

  // Awaiting a routine runs it nested.
  struct NestedAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}
  };
  NestedAwaiter operator co_await() & noexcept { return {handle_}; }
  NestedAwaiter operator co_await() && noexcept { return {handle_}; }

 private:
  friend class RoutineScheduler;
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

enum class WaitKind : uint8_t { None, NextFrame, Seconds, RealSeconds, Until, EndOfFrame, PhysicsStep };

// Shared state of one started routine (the outermost coroutine and everything nested in it).
struct RoutineState {
  Routine root;
  std::coroutine_handle<> leaf;  // the innermost coroutine, the one to resume
  WaitKind wait = WaitKind::None;
  double wakeTime = 0;
  std::function<bool()> condition;
  uint64_t waitSequence = 0;  // when the wait was registered, to resume only in later passes
  int64_t waitFrame = 0;
  Behaviour* owner = nullptr;
  bool running = false;
  bool finished = false;
  bool stopped = false;
};

// A handle to a started routine; stays valid (and harmless) after the routine ended.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}
  bool IsRunning() const;
  explicit operator bool() const { return IsRunning(); }
  const std::weak_ptr<RoutineState>& state() const { return state_; }
  friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) {
    return !a.state_.owner_before(b.state_) && !b.state_.owner_before(a.state_);
  }

 private:
  std::weak_ptr<RoutineState> state_;
};

namespace routine_detail {
void Register(Routine::Handle waiter, WaitKind kind, double duration,
              std::function<bool()> condition);
}

// Resumes after the update phase of the next frame.
struct WaitNextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    routine_detail::Register(h, WaitKind::NextFrame, 0, nullptr);
  }
  void await_resume() const noexcept {}
};

// Resumes after the update phase of the first frame at which `seconds` of scaled game time have passed
// (never in the frame that started the wait).
struct WaitSeconds {
  float seconds = 0;
  explicit WaitSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    routine_detail::Register(h, WaitKind::Seconds, seconds, nullptr);
  }
  void await_resume() const noexcept {}
};

// As WaitSeconds, in unscaled real time.
struct WaitRealSeconds {
  float seconds = 0;
  explicit WaitRealSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    routine_detail::Register(h, WaitKind::RealSeconds, seconds, nullptr);
  }
  void await_resume() const noexcept {}
};

// Goes on at once if the condition already holds; otherwise checks it after every update phase.
struct WaitUntil {
  std::function<bool()> condition;
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  bool await_ready() const { return condition && condition(); }
  void await_suspend(Routine::Handle h) const {
    routine_detail::Register(h, WaitKind::Until, 0, condition);
  }
  void await_resume() const noexcept {}
};

// Resumes at the end of the current frame, after late update and rendering.
struct WaitEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    routine_detail::Register(h, WaitKind::EndOfFrame, 0, nullptr);
  }
  void await_resume() const noexcept {}
};

// Resumes after the next physics step (its fixed updates, simulation and contact callbacks).
struct WaitPhysicsStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    routine_detail::Register(h, WaitKind::PhysicsStep, 0, nullptr);
  }
  void await_resume() const noexcept {}
};
