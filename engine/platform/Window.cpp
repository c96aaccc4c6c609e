/*
 * Opens an SDL2 window with an OpenGL context and turns SDL's events into state the game reads
 * once per frame. Open builds the window step by step and hands it out only when the required
 * steps worked. PollEvents passes queued events to HandleEvent, which updates flags, sizes and
 * direction keys and queues pointer events and typed text. The Take methods hand those two queues
 * over and leave them empty. Mouse and fingers share the pointer queue, told apart by pointer
 * number. On destruction the registered context users are told first, while the context can still
 * be used.
 */
#include "engine/platform/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>

namespace {

// SDL keeps only its latest error text, so call this straight after the failing call. With no
// detail from SDL, the result is `what` alone.
std::string SdlError(const char* what) {
  std::string message = what;
  const char* detail = SDL_GetError();
  if (detail && *detail) {
    message += ": ";
    message += detail;
  }
  // One line, whatever the driver said.
  std::replace(message.begin(), message.end(), '\n', ' ');
  return message;
}

// Scancodes name key positions, not letters, so the W/A/S/D cluster stays in place on other
// keyboard layouts. When this returns false, `key` is left unset and must not be read.
bool DirectionKey(SDL_Scancode code, KeyboardStick::Key& key) {
  switch (code) {
    case SDL_SCANCODE_W: key = KeyboardStick::Key::W; return true;
    case SDL_SCANCODE_A: key = KeyboardStick::Key::A; return true;
    case SDL_SCANCODE_S: key = KeyboardStick::Key::S; return true;
    case SDL_SCANCODE_D: key = KeyboardStick::Key::D; return true;
    case SDL_SCANCODE_UP: key = KeyboardStick::Key::ArrowUp; return true;
    case SDL_SCANCODE_LEFT: key = KeyboardStick::Key::ArrowLeft; return true;
    case SDL_SCANCODE_DOWN: key = KeyboardStick::Key::ArrowDown; return true;
    case SDL_SCANCODE_RIGHT: key = KeyboardStick::Key::ArrowRight; return true;
    default: return false;
  }
}

}  // namespace

// Each early return leaves result.window null and result.error filled. The window moves into the
// result only at the very end.
Window::OpenResult Window::Open(const WindowOptions& options) {
  OpenResult result;
  if (options.width <= 0 || options.height <= 0) {
    result.error = "window size must be positive";
    return result;
  }
  // Fingers arrive as finger events; the mouse must not pretend to be a finger as well.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    result.error = SdlError("no video device");
    return result;
  }

  // Created only after the video subsystem started, because the destructor quits that subsystem
  // once. The constructor is private, so std::make_unique could not call it.
  std::unique_ptr<Window> window(new Window());
  // From here on the destructor undoes whatever part of the set-up succeeded.
  window->videoDriver_ = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";

  // SDL reads these attributes when it creates the window and the context, so they must be set
  // before both. The reset clears values left by an earlier window.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

  Uint32 flags = SDL_WINDOW_OPENGL;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  window->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                     SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
  if (!window->window_) {
    result.error = SdlError("cannot create a window");
    return result;
  }
  window->context_ = SDL_GL_CreateContext(window->window_);
  if (!window->context_) {
    result.error = SdlError("cannot create an OpenGL 3.3 core context");
    return result;
  }
  // The version query and glGetString below need a current context.
  if (SDL_GL_MakeCurrent(window->window_, window->context_) != 0) {
    result.error = SdlError("cannot make the OpenGL context current");
    return result;
  }
  // epoxy reports major * 10 + minor: 3.3 is 33, and a 2.1 context gives 21, which the message
  // splits into "2.1".
  if (epoxy_gl_version() < 33) {
    result.error = "OpenGL 3.3 is not available (the context offers " +
                   std::to_string(epoxy_gl_version() / 10) + "." +
                   std::to_string(epoxy_gl_version() % 10) + ")";
    return result;
  }
  window->glDescription_ = std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))) +
                           " / " + reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);  // a driver without vsync control keeps its own
  // Failing to go fullscreen does not fail Open: the window stays as it was and fullscreen() keeps
  // reporting false.
  if (options.fullscreen) window->SetFullscreen(true);
  window->RefreshSizes();
  result.window = std::move(window);
  return result;
}

// Also runs for a half-built window from Open, hence the null checks. Teardown goes in reverse:
// users' GL objects, context, window, video subsystem.
Window::~Window() {
  if (context_) {
    // Another context may be current by now, and the users' GL deletes must reach this one.
    MakeCurrent();
    // A user may remove itself while being told; work on a copy.
    const std::vector<GlContextUser*> users = contextUsers_;
    for (GlContextUser* user : users) user->OnContextClosing();
    contextUsers_.clear();
    SDL_GL_MakeCurrent(window_, nullptr);
    SDL_GL_DeleteContext(context_);
  }
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Null and repeated registrations are ignored, so a user is told once. The pointer is not owned: a
// user that dies before the window must remove itself first.
void Window::AddContextUser(GlContextUser* user) {
  if (user && std::find(contextUsers_.begin(), contextUsers_.end(), user) == contextUsers_.end()) {
    contextUsers_.push_back(user);
  }
}

// Removing a user that is not registered changes nothing.
void Window::RemoveContextUser(GlContextUser* user) {
  contextUsers_.erase(std::remove(contextUsers_.begin(), contextUsers_.end(), user),
                      contextUsers_.end());
}

void Window::MakeCurrent() {
  if (window_ && context_) SDL_GL_MakeCurrent(window_, context_);
}

void Window::SwapBuffers() {
  if (window_) SDL_GL_SwapWindow(window_);
}

// Window size is in points, drawable size in pixels. On a HiDPI display with scale 2, a 540 x 960
// window has a 1080 x 1920 drawable.
void Window::RefreshSizes() {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  windowSize_ = {w, h};
  SDL_GL_GetDrawableSize(window_, &w, &h);
  drawableSize_ = {w, h};
}

// Sizes are read back at once, since the system may grant a different size from the one asked for.
void Window::SetSize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  SDL_SetWindowSize(window_, width, height);
  RefreshSizes();
}

// The desktop variant keeps the display's current video mode; 0 returns to a normal window.
// fullscreen_ changes only when SDL accepts, so a toggle after a failure tries the same switch
// again.
void Window::SetFullscreen(bool fullscreen) {
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
    fullscreen_ = fullscreen;
  }
  RefreshSizes();
}

// Built from the current sizes on each call, so input after a resize is mapped with the new size.
PointerMapping Window::mapping() const {
  return {windowSize_.width, windowSize_.height, drawableSize_.width, drawableSize_.height};
}

// Swapping with an empty vector hands over the events and clears the queue in one step, so no
// event is delivered twice.
std::vector<PointerEvent> Window::TakePointerEvents() {
  std::vector<PointerEvent> events;
  events.swap(pointerEvents_);
  return events;
}

std::string Window::TakeTypedText() {
  std::string text;
  text.swap(typedText_);
  return text;
}

void Window::PollEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
}

// Maps SDL's finger id to a small pointer number. A known finger keeps its number until it lifts
// or input is released; an unknown one gets -1 unless `allocate` is set.
int Window::FingerPointer(long long fingerId, bool allocate) {
  for (const Finger& f : fingers_) {
    if (f.id == fingerId) return f.pointer;
  }
  if (!allocate) return -1;
  // The smallest pointer number no finger holds, so ids stay small for the UI.
  int pointer = 1;
  // With numbers 1 and 3 in use, the search stops at 2.
  while (std::any_of(fingers_.begin(), fingers_.end(),
                     [pointer](const Finger& f) { return f.pointer == pointer; })) {
    ++pointer;
  }
  // The position starts empty; HandleEvent stores the real one right after queuing the Down event.
  fingers_.push_back({fingerId, pointer, {}});
  return pointer;
}

// Once focus is lost, key and button releases may never arrive, so whatever is held ends here.
// Pointers get a Cancel at their last known position rather than an Up. A late mouse up or finger
// lift is then dropped by HandleEvent, because its press is no longer recorded.
void Window::ReleaseAllInput() {
  keys_.ReleaseAll();
  if (mouseDown_) {
    pointerEvents_.push_back({PointerEvent::Kind::Cancel, PointerEvent::kMousePointer, lastMouse_});
    mouseDown_ = false;
  }
  for (const Finger& f : fingers_) {
    pointerEvents_.push_back({PointerEvent::Kind::Cancel, f.pointer, f.last});
  }
  fingers_.clear();
}

// Direction keys stop here for both press and release. The letters W, A, S and D still reach
// typedText_, through the separate SDL_TEXTINPUT event.
void Window::HandleKey(const SDL_Event& event, bool down) {
  KeyboardStick::Key key;
  if (DirectionKey(event.key.keysym.scancode, key)) {
    keys_.SetHeld(key, down);
    return;
  }
  if (!down) return;
  switch (event.key.keysym.scancode) {
    // Editing keys repeat while held, like the characters themselves.
    case SDL_SCANCODE_BACKSPACE: typedText_ += '\b'; return;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: typedText_ += '\n'; return;
    default: break;
  }
  // Without this, holding F11 or Esc would flip fullscreen or pause again with each repeat.
  if (event.key.repeat) return;
  if (event.key.keysym.scancode == SDL_SCANCODE_F11) ToggleFullscreen();
  if (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE) paused_ = !paused_;
}

void Window::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: shouldClose_ = true; break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: shouldClose_ = true; break;
        case SDL_WINDOWEVENT_RESIZED:
        // SDL sends SIZE_CHANGED for changes made by the program too, and may send both for one
        // resize. RefreshSizes queries SDL afresh, so running it twice does no harm.
        case SDL_WINDOWEVENT_SIZE_CHANGED: RefreshSizes(); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: ReleaseAllInput(); break;
        default: break;
      }
      break;
    case SDL_KEYDOWN: HandleKey(event, true); break;
    case SDL_TEXTINPUT: typedText_ += event.text.text; break;
    case SDL_KEYUP: HandleKey(event, false); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches also arrive as synthetic mouse events; the finger events below handle them.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      if (down == mouseDown_) break;  // an unmatched up (pressed outside the window) is dropped
      mouseDown_ = down;
      lastMouse_ = mapping().FromWindow(static_cast<float>(event.button.x),
                                        static_cast<float>(event.button.y));
      pointerEvents_.push_back({down ? PointerEvent::Kind::Down : PointerEvent::Kind::Up,
                                PointerEvent::kMousePointer, lastMouse_});
      break;
    }
    // Moves are queued whether or not the button is held. lastMouse_ is kept up to date so that a
    // later Cancel carries the right position.
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      lastMouse_ = mapping().FromWindow(static_cast<float>(event.motion.x),
                                        static_cast<float>(event.motion.y));
      pointerEvents_.push_back({PointerEvent::Kind::Move, PointerEvent::kMousePointer, lastMouse_});
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const bool isDown = event.type == SDL_FINGERDOWN;
      // Only a Down may claim a new pointer number.
      const int pointer = FingerPointer(static_cast<long long>(event.tfinger.fingerId), isDown);
      if (pointer < 0) break;  // motion or lift of a finger that never went down here
      // SDL gives finger positions as fractions of the window from 0 to 1, while mouse positions
      // come in points; hence the different mapping call.
      const Vector2 at = mapping().FromNormalized(event.tfinger.x, event.tfinger.y);
      const PointerEvent::Kind kind = isDown                       ? PointerEvent::Kind::Down
                                      : event.type == SDL_FINGERUP ? PointerEvent::Kind::Up
                                                                   : PointerEvent::Kind::Move;
      pointerEvents_.push_back({kind, pointer, at});
      // The finger is forgotten after its Up is queued, which frees its number for the next touch.
      if (kind == PointerEvent::Kind::Up) {
        fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(),
                                      [pointer](const Finger& f) { return f.pointer == pointer; }),
                       fingers_.end());
      } else {
        // Remembered for the Cancel that ReleaseAllInput may have to send.
        for (Finger& f : fingers_) {
          if (f.pointer == pointer) f.last = at;
        }
      }
      break;
    }
    default: break;
  }
}
