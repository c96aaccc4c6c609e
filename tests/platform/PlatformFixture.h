#pragma once
// PlatformFixture: an engine with an offscreen 540 x 960 window and the renderer attached, plus
// helpers to read screenshots in screen coordinates (origin bottom-left, y up, like the camera's).
// A machine that cannot give an OpenGL 3.3 context fails these tests with the reason.

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/platform/RenderSystem.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/Window.h"
#include "tests/support/EngineTest.h"

class PlatformFixture : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Window::OpenResult opened = Window::Open({});
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    ASSERT_TRUE(opened.window) << "no OpenGL 3.3 core window (SDL_VIDEODRIVER="
                               << (driver ? driver : "unset") << "): " << opened.error;
    window_ = std::move(opened.window);
    Attach();
  }

  // A fresh engine, drawing into the same window.
  void RestartAttached() {
    Restart();
    Attach();
  }

  void TearDown() override {
    EngineTest::TearDown();
    window_.reset();
  }

  Window& window() { return *window_; }
  void CloseWindow() { window_.reset(); }
  RenderSystem& renderer() { return engine().System<RenderSystem>(); }

  Screenshot Capture() {
    Screenshot shot = renderer().Capture();
    EXPECT_FALSE(shot.empty()) << "the renderer produced no picture";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "a GL call failed while drawing";
    return shot;
  }

  // The pixel under a screen point (y up).
  static Color32 At(const Screenshot& shot, const Vector2& screen) {
    return shot.Pixel(static_cast<int>(screen.x), shot.height() - 1 - static_cast<int>(screen.y));
  }

  // How many pixels inside `area` (screen pixels, y up) satisfy `test`.
  static int Count(const Screenshot& shot, const Rect& area,
                   const std::function<bool(const Color32&)>& test) {
    int n = 0;
    for (int y = static_cast<int>(area.yMin()); y < static_cast<int>(area.yMax()); ++y) {
      for (int x = static_cast<int>(area.xMin()); x < static_cast<int>(area.xMax()); ++x) {
        if (x < 0 || y < 0 || x >= shot.width() || y >= shot.height()) continue;
        if (test(shot.Pixel(x, shot.height() - 1 - y))) ++n;
      }
    }
    return n;
  }

  static int Luma(const Color32& c) { return (299 * c.r + 587 * c.g + 114 * c.b) / 1000; }
  static bool Near(const Color32& a, const Color& b, int tolerance) {
    const Color32 c(b);
    return std::abs(a.r - c.r) <= tolerance && std::abs(a.g - c.g) <= tolerance &&
           std::abs(a.b - c.b) <= tolerance;
  }

 private:
  void Attach() {
    std::string error;
    ASSERT_TRUE(renderer().AttachWindow(*window_, &error)) << error;
  }

  std::unique_ptr<Window> window_;
};
