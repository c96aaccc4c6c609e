#pragma once
// Owns every started routine and resumes each at the point of the frame its wait names.

#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

struct FrameClock;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const FrameClock& clock) : clock_(clock) {}
  ~RoutineScheduler();

  RoutineHandle Start(Routine routine, Behaviour* owner);
  void Stop(const std::shared_ptr<RoutineState>& state);
  void StopAll();

  // Resumes the routines waiting for one of `kinds` whose wait began before this pass.
  void RunPass(std::initializer_list<WaitKind> kinds);

  // Called by the wait objects through routine_detail::Register.
  void Register(Routine::Handle waiter, WaitKind kind, double duration,
                std::function<bool()> condition);

  size_t activeCount() const;

 private:
  bool IsDue(const RoutineState& state) const;
  void Resume(const std::shared_ptr<RoutineState>& state);
  void Release(RoutineState& state);
  void Compact();

  const FrameClock& clock_;
  std::vector<std::shared_ptr<RoutineState>> active_;
  uint64_t sequence_ = 0;
  int passDepth_ = 0;
};
