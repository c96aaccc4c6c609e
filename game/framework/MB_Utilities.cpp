/*
 * Runs delayed, conditional and id-registered routines on the singleton host, which Instance()
 * finds or creates. Each entry point wraps a callback in a coroutine or takes a ready one, then
 * hands it to the host's StartRoutine. Numbered routines are also entered in the current engine's
 * id table, so a later stop needs nothing but the id.
 */
#include "game/framework/MB_Utilities.h"

#include <string>

#include "engine/core/Debug.h"

namespace Ovek_Framework {

namespace {
Routine AfterDelay(float delay, std::function<void()> action) {
  co_await WaitSeconds(delay);
  if (action) action();
}

std::map<int32_t, RoutineHandle>& Dictionary() {
  return Engine::Current().System<HostRoutineIds>().coroutineDictionary;
}
}  // namespace

RoutineHandle MB_Utilities::Execute(float delay, std::function<void()> coroutineAction) {
  return Instance().StartRoutine(AfterDelay(delay, std::move(coroutineAction)));
}

// Each pass waits for the condition, runs the action and then awaits a new pass of itself. The
// first pass counts in `emergency` too, and conditional routines on the same host share that
// count.
Routine MB_Utilities::Conditional(MB_Utilities* host, std::function<bool()> condition,
                                  std::function<void()> action) {
  // The routine runs on `host`, so it cannot outlive it.
  if (++host->emergency >= EMERGENCY_ITERATION_COUNT) {
    Debug::LogError("Emergency");
    co_return;
  }
  while (!condition()) co_await WaitNextFrame{};
  action();
  // Without this wait, a condition that stays true would run the action repeatedly within one
  // frame.
  co_await WaitEndOfFrame{};
  co_await Conditional(host, condition, action);
}

RoutineHandle MB_Utilities::ExecuteWhen(std::function<bool()> condition, std::function<void()> action) {
  // Calling an empty std::function throws, so nothing is started and an empty handle comes back.
  if (!condition || !action) return {};
  MB_Utilities& host = Instance();
  return host.StartRoutine(Conditional(&host, std::move(condition), std::move(action)));
}

RoutineHandle MB_Utilities::StartHostCoroutine(Routine routine) {
  return Instance().StartRoutine(std::move(routine));
}

void MB_Utilities::StopHostCoroutine(const RoutineHandle& coroutine) { Instance().StopRoutine(coroutine); }

RoutineHandle MB_Utilities::StartHostCoroutine(Routine routine, int32_t& coroutineId) {
  auto& dictionary = Dictionary();
  // The search takes the first gap: with 0, 1 and 3 in use it stops at 2.
  int32_t id = 0;
  while (id < MAX_ROUTINE_COUNT && dictionary.contains(id)) ++id;
  if (id == MAX_ROUTINE_COUNT) {
    coroutineId = -1;
    return {};
  }
  Debug::Log("Started coroutine with id " + std::to_string(id));
  coroutineId = id;
  // The id is taken before the routine's first step runs, so a routine that registers another one
  // at once gets a different id.
  dictionary[id] = RoutineHandle();
  RoutineHandle handle = Instance().StartRoutine(std::move(routine));
  Dictionary()[id] = handle;
  return handle;
}

void MB_Utilities::StopHostCoroutine(int32_t id) {
  auto& dictionary = Dictionary();
  auto it = dictionary.find(id);
  if (it == dictionary.end()) return;
  Debug::Log("Stopped coroutine with id " + std::to_string(id));
  // Copied before the erase, which destroys the handle stored in the table.
  RoutineHandle handle = it->second;
  dictionary.erase(it);
  Instance().StopRoutine(handle);
}

}  // namespace Ovek_Framework
