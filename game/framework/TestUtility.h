#pragma once
// TestUtility: runs an action once and logs "<logName>: <elapsed whole milliseconds>" in the
// default colour, timed by the wall clock, the system tick count or a stopwatch.

#include <functional>
#include <source_location>
#include <string_view>

namespace Ovek_Framework {

class TestUtility {
 public:
  using Caller = std::source_location;
  static void MeasureExecutionTimeDateTime(const std::function<void()>& action, std::string_view logName,
                                           Caller caller = Caller::current());
  static void MeasureExecutionTimeTickCount(const std::function<void()>& action, std::string_view logName,
                                            Caller caller = Caller::current());
  static void MeasureExecutionTimeStopwatch(const std::function<void()>& action, std::string_view logName,
                                            Caller caller = Caller::current());
};

}  // namespace Ovek_Framework
