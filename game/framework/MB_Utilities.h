#pragma once
// MB_Utilities: hosts timed routines for callers that have no behaviour of their own: a delayed
// call, a call each time a condition holds, and routines registered under numeric ids.

#include <cstdint>
#include <functional>
#include <map>

#include "engine/core/EngineSystem.h"
#include "engine/core/Routine.h"
#include "game/framework/Singleton.h"

class Engine;

namespace Ovek_Framework {

class MB_Utilities : public Singleton<MB_Utilities> {
 public:
  static constexpr int32_t MAX_ROUTINE_COUNT = 1000;
  static constexpr int32_t EMERGENCY_ITERATION_COUNT = 75;

  // Calls `coroutineAction` once, `delay` seconds of game time from now (at the earliest next frame).
  static RoutineHandle Execute(float delay, std::function<void()> coroutineAction);
  // Calls `action` when `condition` holds, then again after each end of frame while it holds anew.
  // Every re-arming counts against the host's `emergency`; from its 75th count on, conditional
  // routines end at once with the error "Emergency".
  static RoutineHandle ExecuteWhen(std::function<bool()> condition, std::function<void()> action);

  static RoutineHandle StartHostCoroutine(Routine routine);
  static void StopHostCoroutine(const RoutineHandle& coroutine);
  // Starts `routine` under the smallest free id (0..999), returned in `coroutineId`; -1 and nothing
  // started when every id is taken. An id stays taken until StopHostCoroutine(id).
  static RoutineHandle StartHostCoroutine(Routine routine, int32_t& coroutineId);
  static void StopHostCoroutine(int32_t id);

  int32_t emergency = 0;

 private:
  static Routine Conditional(MB_Utilities* host, std::function<bool()> condition,
                             std::function<void()> action);
};

// The id table of MB_Utilities: one per engine run, shared by every host of that run.
class HostRoutineIds : public EngineSystem {
 public:
  explicit HostRoutineIds(Engine&) {}
  std::map<int32_t, RoutineHandle> coroutineDictionary;
};

}  // namespace Ovek_Framework
