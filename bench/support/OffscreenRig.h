#pragma once
// OffscreenRig: an offscreen OpenGL window with a fresh engine whose renderer draws into it, for the
// renderer benchmarks. `error` says why it could not be set up (no GL context, shaders that fail).

#include <memory>
#include <string>

#include "engine/platform/RenderSystem.h"
#include "engine/platform/Window.h"
#include "tests/support/TestEngine.h"

struct OffscreenRig {
  std::unique_ptr<Window> window;
  std::unique_ptr<TestEngine> test;
  RenderSystem* renderer = nullptr;
  std::string error;

  explicit OffscreenRig(const WindowOptions& options = {});
  ~OffscreenRig();  // the renderer lets go of the context before the window closes
  bool ready() const { return renderer != nullptr; }
  Engine& engine() { return test->engine(); }
};
