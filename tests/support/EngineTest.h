#pragma once
// EngineTest: the GoogleTest fixture over TestEngine.

#include <gtest/gtest.h>

#include "tests/support/TestEngine.h"

// The engine ends in TearDown, while the fixture's own members (journals, counters that components
// write to from OnDisable or OnDestroy) still exist. Fixtures that override TearDown call this one.
class EngineTest : public ::testing::Test {
 protected:
  void TearDown() override { test_.Shutdown(); }

  Engine& engine() { return test_.engine(); }
  TestEngine& test() { return test_; }
  CaptureLogSink& logCapture() { return test_.logCapture(); }
  void StepFrames(int frames, float dt = TestEngine::kFrame) { test_.StepFrames(frames, dt); }
  void StepSeconds(float seconds, float dt = TestEngine::kFrame) { test_.StepSeconds(seconds, dt); }
  void Restart() { test_.Restart(); }

 private:
  TestEngine test_;
};
