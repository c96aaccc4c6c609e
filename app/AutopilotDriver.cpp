/*
 * Lets the content's autopilot play: the run loop calls BeforeFrame ahead of each engine step, and
 * that updates the autopilot.
 */
#include "app/AutopilotDriver.h"

#include "content/Autopilot.h"

namespace {
class AutopilotDriver : public PlayerDriver {
 public:
  explicit AutopilotDriver(Engine& engine) : autopilot_(engine) {}
  void BeforeFrame() override { autopilot_.Update(); }

 private:
  Autopilot autopilot_;
};
}  // namespace

std::unique_ptr<PlayerDriver> MakeAutopilot(Engine& engine) {
  return std::make_unique<AutopilotDriver>(engine);
}
