#pragma once
// Window: an SDL2 window with an OpenGL 3.3 core context. Open() reports failure (no display, no
// GL driver) as a message instead of aborting, so the caller can run headless. With
// SDL_VIDEODRIVER=offscreen the window exists only in memory (EGL pbuffer), which is how tests and
// screenshots render without a display.
//
// PollEvents() drains the SDL queue: close requests, F11 (fullscreen on the desktop), Esc (pause),
// the direction keys (keyboardStick), mouse and touch input, which it queues as pointer events in
// drawable pixels with y up, and typed text for the UI's input fields.

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/platform/KeyboardStick.h"
#include "engine/platform/PointerEvent.h"
#include "engine/platform/PointerMapping.h"

struct SDL_Window;
union SDL_Event;

struct PixelSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

struct WindowOptions {
  int width = 540;  // window points; portrait by default
  int height = 960;
  std::string title = "Strata";
  bool resizable = true;
  bool highDpi = true;
  bool vsync = true;
  bool fullscreen = false;
};

// Something that owns objects in the window's GL context; the window lets it free them while the
// context still exists.
class GlContextUser {
 public:
  virtual void OnContextClosing() = 0;

 protected:
  ~GlContextUser() = default;
};

class Window {
 public:
  struct OpenResult {
    std::unique_ptr<Window> window;
    std::string error;  // one line; empty on success
  };
  static OpenResult Open(const WindowOptions& options = {});

  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Handles every pending SDL event.
  void PollEvents();
  // Pointer events gathered since the last call, oldest first.
  std::vector<PointerEvent> TakePointerEvents();
  // Text typed since the last call (UTF-8), with '\b' for each Backspace and '\n' for Enter.
  std::string TakeTypedText();

  PixelSize windowSize() const { return windowSize_; }
  PixelSize drawableSize() const { return drawableSize_; }
  // Changes the window's size in points (the drawable follows; HiDPI scales it).
  void SetSize(int width, int height);
  bool fullscreen() const { return fullscreen_; }
  void SetFullscreen(bool fullscreen);
  void ToggleFullscreen() { SetFullscreen(!fullscreen_); }

  bool paused() const { return paused_; }
  void SetPaused(bool paused) { paused_ = paused; }
  bool shouldClose() const { return shouldClose_; }
  void RequestClose() { shouldClose_ = true; }
  Vector2 keyboardStick() const { return keys_.value(); }

  void MakeCurrent();
  void SwapBuffers();
  // "offscreen", "x11", "wayland", ...
  const std::string& videoDriver() const { return videoDriver_; }
  // GL_VERSION and GL_RENDERER of the context.
  const std::string& glDescription() const { return glDescription_; }

  void AddContextUser(GlContextUser* user);
  void RemoveContextUser(GlContextUser* user);

  // Handles one event; PollEvents feeds it from SDL, tests may feed synthetic events.
  void HandleEvent(const SDL_Event& event);

 private:
  Window() = default;
  void RefreshSizes();
  void HandleKey(const SDL_Event& event, bool down);
  void ReleaseAllInput();
  PointerMapping mapping() const;
  int FingerPointer(long long fingerId, bool allocate);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  std::string videoDriver_;
  std::string glDescription_;
  PixelSize windowSize_;
  PixelSize drawableSize_;
  bool fullscreen_ = false;
  bool paused_ = false;
  bool shouldClose_ = false;
  bool mouseDown_ = false;
  Vector2 lastMouse_;
  KeyboardStick keys_;
  struct Finger {
    long long id;
    int pointer;
    Vector2 last;
  };
  std::vector<Finger> fingers_;
  std::vector<PointerEvent> pointerEvents_;
  std::string typedText_;
  std::vector<GlContextUser*> contextUsers_;
};
