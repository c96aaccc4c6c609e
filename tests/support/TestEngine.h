#pragma once
// TestEngine: a fresh Engine for one test or benchmark, with a private temporary data directory,
// captured log lines and helpers to step fixed frames. Restart() replaces the engine by a new one
// on the same data directory, as a player restarting the game would.

#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/services/Log.h"

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class TestEngine {
 public:
  static constexpr float kFrame = 0.02f;

  explicit TestEngine(int seed = 1);
  ~TestEngine();

  Engine& engine() { return *engine_; }
  CaptureLogSink& logCapture() { return *capture_; }
  const std::filesystem::path& dataDir() const { return dir_.path(); }
  std::filesystem::path prefsFile() const { return dir_.path() / "prefs.sqlite3"; }

  void StepFrames(int frames, float dt = kFrame);
  // Steps whole frames of `dt` until at least `seconds` of game time have passed.
  void StepSeconds(float seconds, float dt = kFrame);
  // Steps until `done()` holds or `maxSeconds` of game time have passed; returns whether it held.
  template <class Pred>
  bool StepUntil(Pred done, float maxSeconds, float dt = kFrame) {
    const double end = engine_->clock().time + maxSeconds;
    while (!done()) {
      if (engine_->clock().time >= end) return false;
      engine_->Step(dt);
    }
    return true;
  }

  // Ends the running engine (objects get OnDisable and OnDestroy) and starts a new one on the same
  // data directory.
  void Restart();
  // Ends the running engine now; later calls to engine() are invalid.
  void Shutdown();

 private:
  void Start();

  int seed_;
  TempDir dir_;
  std::shared_ptr<CaptureLogSink> capture_;
  std::unique_ptr<Engine> engine_;
};
