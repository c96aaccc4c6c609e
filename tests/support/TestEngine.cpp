/*
 * Creates, steps and ends the engine behind a test, on a temporary directory that is kept across
 * restarts.
 */
#include "tests/support/TestEngine.h"

#include <atomic>
#include <random>
#include <string>
#include <unistd.h>

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  std::random_device random;
  // Process id, counter and random number keep directories apart between parallel test programs
  // and within one.
  path_ = std::filesystem::temp_directory_path() /
          ("strata-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
           std::to_string(random()));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The error_code overload reports a failed removal without throwing, which a destructor must not
  // do.
  std::filesystem::remove_all(path_, ignored);
}

TestEngine::TestEngine(int seed) : seed_(seed) { Start(); }

TestEngine::~TestEngine() { engine_.reset(); }

void TestEngine::Start() {
  capture_ = std::make_shared<CaptureLogSink>();
  EngineOptions options;
  options.dataDir = dir_.path();
  options.consoleLog = false;
  options.randomSeed = seed_;
  engine_ = std::make_unique<Engine>(options);
  engine_->log().AddSink(capture_);
}

void TestEngine::Shutdown() { engine_.reset(); }

void TestEngine::Restart() {
  // The old engine must be gone before Start opens the same data directory again.
  engine_.reset();
  Start();
}

void TestEngine::StepFrames(int frames, float dt) {
  for (int i = 0; i < frames; ++i) engine_->Step(dt);
}

void TestEngine::StepSeconds(float seconds, float dt) {
  // The small slack keeps rounding in the summed clock from adding a frame.
  const double end = engine_->clock().time + seconds - 1e-6;
  while (engine_->clock().time < end) engine_->Step(dt);
}
