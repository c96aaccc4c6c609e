/*
 * Drives started routines. Start gives a coroutine a shared state and runs it to its first wait;
 * the wait object calls Register, which records in that state what to wait for; RunPass later
 * finds the due states and resumes their innermost coroutine. Awaiting a nested routine moves the
 * state's leaf to the child, and finishing moves it back. Ended states stay in active_ until
 * Compact, which runs only while no pass is iterating the list.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameClock.h"

// ---- coroutine plumbing -------------------------------------------------------------------------

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle finished) noexcept {
  promise_type& promise = finished.promise();
  RoutineState* state = promise.state;
  // A stopped routine must not continue into its parent; control returns to Resume, which releases
  // the whole chain.
  if (!state || state->stopped) return std::noop_coroutine();
  if (promise.continuation) {
    state->leaf = promise.continuation;
    return promise.continuation;
  }
  state->finished = true;
  return std::noop_coroutine();
}

// An exception in a nested routine ends the whole started routine: the flag set here makes the
// final awaiter skip the parent.
void Routine::promise_type::unhandled_exception() {
  std::string what = "unknown exception";
  try {
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  Debug::LogError("routine ended by an exception: " + what);
  if (state) state->stopped = true;
}

Routine& Routine::operator=(Routine&& other) noexcept {
  // Without this check a self-move would destroy the frame and then store the dangling handle
  // again.
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
  RoutineState* state = parent.promise().state;
  // The child shares the parent's state, so its waits are registered for the same started routine.
  // Returning its handle runs it at once, within the current resume.
  child.promise().state = state;
  child.promise().continuation = parent;
  if (state) state->leaf = child;
  return child;
}

bool RoutineHandle::IsRunning() const {
  auto s = state_.lock();
  return s && !s->finished && !s->stopped;
}

void routine_detail::Register(Routine::Handle waiter, WaitKind kind, double duration,
                              std::function<bool()> condition) {
  Engine::Current().routines().Register(waiter, kind, duration, std::move(condition));
}

// ---- scheduler ----------------------------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineHandle RoutineScheduler::Start(Routine routine, Behaviour* owner) {
  if (!routine.valid()) return {};
  auto state = std::make_shared<RoutineState>();
  state->root = std::move(routine);
  // The promise keeps a raw pointer, which holds because the state owns the frame through `root`.
  state->root.handle_.promise().state = state.get();
  state->leaf = state->root.handle_;
  state->owner = owner;
  // Both lists get the state before it first runs, so that Release can take a routine that ends at
  // once off its owner's list.
  active_.push_back(state);
  if (owner) owner->routines_.push_back(state);
  Resume(state);
  return RoutineHandle(state);
}

void RoutineScheduler::Register(Routine::Handle waiter, WaitKind kind, double duration,
                                std::function<bool()> condition) {
  RoutineState* state = waiter.promise().state;
  if (!state) return;
  state->leaf = waiter;
  state->wait = kind;
  state->condition = std::move(condition);
  state->waitSequence = ++sequence_;
  state->waitFrame = clock_.frameCount;
  switch (kind) {
    // A 0.5 second wait begun at time 2.0 gets wakeTime 2.5 and is due in the first later frame
    // whose time is at least 2.5.
    case WaitKind::Seconds: state->wakeTime = clock_.time + duration; break;
    case WaitKind::RealSeconds: state->wakeTime = clock_.realtime + duration; break;
    default: state->wakeTime = 0; break;
  }
}

bool RoutineScheduler::IsDue(const RoutineState& s) const {
  switch (s.wait) {
    case WaitKind::NextFrame: return s.waitFrame < clock_.frameCount;
    // The frame test keeps a zero or negative duration from resuming in the frame that started the
    // wait.
    case WaitKind::Seconds: return s.waitFrame < clock_.frameCount && clock_.time >= s.wakeTime;
    case WaitKind::RealSeconds:
      return s.waitFrame < clock_.frameCount && clock_.realtime >= s.wakeTime;
    case WaitKind::Until: return !s.condition || s.condition();
    case WaitKind::EndOfFrame:
    case WaitKind::PhysicsStep: return true;
    case WaitKind::None: return false;
  }
  return false;
}

void RoutineScheduler::RunPass(std::initializer_list<WaitKind> kinds) {
  // Waits registered from here on get a higher number. With sequence_ at 7, a wait begun during
  // the pass gets 8 or more and is left for a later pass.
  const uint64_t passStart = sequence_;
  ++passDepth_;
  // Routines started during the pass are appended and not visited: their waits began in this pass.
  const size_t count = active_.size();
  for (size_t i = 0; i < count; ++i) {
    // Copied, not referenced: resuming may start routines and reallocate active_, and the state
    // must outlive its own Resume. The running test below keeps a nested pass from resuming a
    // coroutine that is still executing.
    std::shared_ptr<RoutineState> state = active_[i];
    if (!state || state->finished || state->stopped || state->running) continue;
    if (state->waitSequence > passStart) continue;
    if (std::find(kinds.begin(), kinds.end(), state->wait) == kinds.end()) continue;
    if (!IsDue(*state)) continue;
    Resume(state);
  }
  --passDepth_;
  if (passDepth_ == 0) Compact();
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& state) {
  // Cleared before resuming, because the coroutine registers its next wait inside resume() and
  // clearing afterwards would erase it.
  state->wait = WaitKind::None;
  state->condition = nullptr;
  state->running = true;
  std::coroutine_handle<> leaf = state->leaf;
  leaf.resume();
  state->running = false;
  if (state->finished || state->stopped) Release(*state);
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state) {
  if (!state || state->finished || state->stopped) return;
  state->stopped = true;
  // A routine that stops itself is destroyed once it has suspended, never while it runs.
  if (!state->running) Release(*state);
}

// Leaves the owner's list first. Destroying the root frame also destroys the Routine objects it
// holds, and their nested frames with them.
void RoutineScheduler::Release(RoutineState& state) {
  state.condition = nullptr;
  if (Behaviour* owner = state.owner) {
    state.owner = nullptr;
    auto& list = owner->routines_;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const std::shared_ptr<RoutineState>& s) { return s.get() == &state; }),
               list.end());
  }
  Routine dying = std::move(state.root);  // destroys the frames after the state is consistent
}

void RoutineScheduler::StopAll() {
  // Works on a copy, since destroying frames runs the destructors of their locals, which could
  // start routines and change active_.
  std::vector<std::shared_ptr<RoutineState>> all = active_;
  for (auto& state : all) Stop(state);
  if (passDepth_ == 0) Compact();
}

void RoutineScheduler::Compact() {
  active_.erase(std::remove_if(active_.begin(), active_.end(),
                               [](const std::shared_ptr<RoutineState>& s) {
                                 return !s || s->finished || s->stopped;
                               }),
                active_.end());
}

size_t RoutineScheduler::activeCount() const {
  return std::count_if(active_.begin(), active_.end(), [](const std::shared_ptr<RoutineState>& s) {
    return s && !s->finished && !s->stopped;
  });
}
