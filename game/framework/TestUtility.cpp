/*
 * Times a callback with a chosen clock and logs the elapsed milliseconds under a given name, with
 * the three public methods differing only in the clock they pass to Measure.
 */
#include "game/framework/TestUtility.h"

#include <chrono>
#include <string>

#include "game/framework/OvekLog.h"

namespace Ovek_Framework {

namespace {
template <class Clock>
void Measure(const std::function<void()>& action, std::string_view logName, const std::source_location& caller) {
  const auto start = Clock::now();
  // An empty action is skipped but still logged. The action runs even when logging is off, since
  // showLogs is checked only in WriteLine.
  if (action) action();
  // The cast drops fractions, so 1.9 ms is logged as 1.
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
  OvekLog::WriteLine(std::string(logName) + ": " + std::to_string(elapsed.count()),
                     OvekLog::GetDefaultColour(), caller);
}
}  // namespace

void TestUtility::MeasureExecutionTimeDateTime(const std::function<void()>& action, std::string_view logName,
                                               Caller caller) {
  // The system clock follows wall time, so a clock adjustment during the action shifts the result.
  Measure<std::chrono::system_clock>(action, logName, caller);
}

void TestUtility::MeasureExecutionTimeTickCount(const std::function<void()>& action, std::string_view logName,
                                                Caller caller) {
  // The steady clock never runs backwards, so the elapsed time cannot be negative.
  Measure<std::chrono::steady_clock>(action, logName, caller);
}

void TestUtility::MeasureExecutionTimeStopwatch(const std::function<void()>& action, std::string_view logName,
                                                Caller caller) {
  Measure<std::chrono::high_resolution_clock>(action, logName, caller);
}

}  // namespace Ovek_Framework
