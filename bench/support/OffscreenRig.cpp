/*
 * Opens the window, creates the engine and attaches its renderer, stopping at the first failure
 * with renderer still null, so ready() reports false.
 */
#include "bench/support/OffscreenRig.h"

#include <cstdlib>

OffscreenRig::OffscreenRig(const WindowOptions& options) {
  // The 0 keeps a driver already set in the environment.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  Window::OpenResult opened = Window::Open(options);
  if (!opened.window) {
    error = "no OpenGL window: " + opened.error;
    return;
  }
  window = std::move(opened.window);
  test = std::make_unique<TestEngine>();
  RenderSystem& system = test->engine().System<RenderSystem>();
  if (system.AttachWindow(*window, &error)) renderer = &system;
}

OffscreenRig::~OffscreenRig() { test.reset(); }
