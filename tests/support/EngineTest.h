#pragma once
// EngineTest: the GoogleTest fixture over TestEngine.

#include <gtest/gtest.h>

#include "tests/support/TestEngine.h"

class EngineTest : public ::testing::Test {
 protected:
  Engine& engine() { return test_.engine(); }
  TestEngine& test() { return test_; }
  CaptureLogSink& logCapture() { return test_.logCapture(); }
  void StepFrames(int frames, float dt = TestEngine::kFrame) { test_.StepFrames(frames, dt); }
  void StepSeconds(float seconds, float dt = TestEngine::kFrame) { test_.StepSeconds(seconds, dt); }
  void Restart() { test_.Restart(); }

 private:
  TestEngine test_;
};
