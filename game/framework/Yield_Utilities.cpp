#include "game/framework/Yield_Utilities.h"

namespace Ovek_Framework {

Yield_Utilities::Cache& Yield_Utilities::timeInterval() {
  static Cache cache = [] {
    Cache initial;
    initial.reserve(100);
    return initial;
  }();
  return cache;
}

const WaitSeconds& Yield_Utilities::Get(float seconds) {
  // Map nodes never move, so the returned reference stays valid as the cache grows.
  return timeInterval().try_emplace(seconds, seconds).first->second;
}

const WaitEndOfFrame& Yield_Utilities::EndOfFrame() {
  static const WaitEndOfFrame endOfFrame{};
  return endOfFrame;
}

const WaitPhysicsStep& Yield_Utilities::FixedUpdate() {
  static const WaitPhysicsStep fixedUpdate{};
  return fixedUpdate;
}

}  // namespace Ovek_Framework
