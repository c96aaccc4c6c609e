/*
 * Exercises SDL window input from raw events through to UI widgets, first as pure coordinate and
 * key arithmetic, then against a real offscreen window. Small builders make zeroed SDL_Event
 * values, which a test either hands straight to HandleEvent or pushes onto SDL's queue for
 * PollEvents or PumpWindowInput to fetch. Results are read back as window state, or as pointer
 * events and typed text that are removed once taken. The widget tests need a fixed order: build
 * the scene, run a frame so that sizes are known, queue the input, pump it, then step a frame
 * before checking.
 */
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/KeyboardStick.h"
#include "engine/platform/PlatformInput.h"
#include "engine/platform/PointerMapping.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "tests/platform/DemoScene.h"
#include "tests/platform/PlatformFixture.h"

namespace {

// Sets the scancode and leaves the keycode at zero, so these tests depend on physical key
// positions and not on a keyboard layout.
SDL_Event Key(SDL_Scancode code, bool down, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = code;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

// The `which` argument separates a real mouse (0 here) from the mouse events SDL synthesises out
// of touches, which carry SDL_TOUCH_MOUSEID. Coordinates are window points with y growing
// downwards.
SDL_Event MouseButton(bool down, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// Unlike the mouse builders, x and y here are fractions of the window from 0 to 1, as SDL reports
// touches. The id is SDL's own finger id, which the window translates to a small pointer number.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event TextInput(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // SDL stores the text in a fixed-size array inside the event, so snprintf bounds the copy and
  // guarantees the terminator. Longer text would be cut, possibly in the middle of a UTF-8
  // sequence, so keep the test strings short.
  std::snprintf(e.text.text, sizeof(e.text.text), "%s", utf8);
  return e;
}

// The windowID and the data fields stay zero. A test therefore picks the receiving window by
// calling HandleEvent on it directly.
SDL_Event WindowEvent(Uint8 kind) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = kind;
  return e;
}

}  // namespace

// ---- pure mappings ----

TEST(PlatformInput, PointerMappingScalesToDrawablePixelsWithYUp) {
  // Mouse points are shifted to their centre, scaled, then flipped. For (270, 480) at two pixels
  // per point, x is 270.5 * 2 = 541 and y is 1920 - 480.5 * 2 = 959. Touches get no half-point
  // shift: (0.5, 0.25) gives 0.5 * 1080 = 540 and (1 - 0.25) * 1920 = 1440.
  struct Case {
    PointerMapping mapping;
    bool touch;
    float x, y;
    Vector2 expected;
  } cases[] = {
      {{540, 960, 540, 960}, false, 0, 0, {0.5f, 959.5f}},      // top-left point
      {{540, 960, 540, 960}, false, 539, 959, {539.5f, 0.5f}},  // bottom-right point
      {{540, 960, 1080, 1920}, false, 0, 0, {1.0f, 1919.0f}},   // HiDPI: two pixels per point
      {{540, 960, 1080, 1920}, false, 270, 480, {541.0f, 959.0f}},
      {{540, 960, 1080, 1920}, true, 0.5f, 0.25f, {540.0f, 1440.0f}},  // touch: normalised
      {{540, 960, 540, 960}, true, 0.0f, 1.0f, {0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    const Vector2 got =
        c.touch ? c.mapping.FromNormalized(c.x, c.y) : c.mapping.FromWindow(c.x, c.y);
    EXPECT_NEAR(got.x, c.expected.x, 1e-3f) << c.x << "," << c.y;
    EXPECT_NEAR(got.y, c.expected.y, 1e-3f) << c.x << "," << c.y;
  }
}

TEST(PlatformInput, KeyboardStickCombinesHeldKeys) {
  using K = KeyboardStick::Key;
  // One over the square root of two: W and D together give (1, 1), which is scaled back to length
  // 1 so that diagonals are no stronger than straight pushes.
  const float d = 0.70710678f;
  struct Case {
    std::vector<K> held;
    Vector2 expected;
  } cases[] = {
      {{}, {0, 0}},
      {{K::W}, {0, 1}},
      {{K::ArrowDown}, {0, -1}},
      {{K::A}, {-1, 0}},
      {{K::ArrowRight}, {1, 0}},
      {{K::W, K::D}, {d, d}},  // diagonals are normalised
      {{K::S, K::ArrowLeft}, {-d, -d}},
      {{K::A, K::D}, {0, 0}},        // opposite keys cancel
      {{K::W, K::ArrowUp}, {0, 1}},  // two keys for one direction count once
  };
  for (const Case& c : cases) {
    // A new stick for each case keeps held keys from leaking into the next one.
    KeyboardStick stick;
    for (K k : c.held) stick.SetHeld(k, true);
    EXPECT_EQ(stick.value(), c.expected) << c.held.size();
  }
  // W and the up arrow are remembered separately although they push the same way. Storing one flag
  // per direction would pass the table above but drop the stick here when W is released.
  KeyboardStick stick;
  stick.SetHeld(K::W, true);
  stick.SetHeld(K::ArrowUp, true);
  stick.SetHeld(K::W, false);
  EXPECT_EQ(stick.value(), Vector2(0, 1)) << "the arrow still holds the stick up";
  stick.ReleaseAll();
  EXPECT_EQ(stick.value(), Vector2::zero);
}

// ---- the window ----

class PlatformWindow : public PlatformFixture {};

TEST_F(PlatformWindow, OpensOffscreenPortraitWithGl33) {
  EXPECT_EQ(window().windowSize(), (PixelSize{540, 960}));
  EXPECT_EQ(window().drawableSize(), (PixelSize{540, 960}));
  EXPECT_FALSE(window().glDescription().empty());
  EXPECT_FALSE(window().paused());
  EXPECT_FALSE(window().shouldClose());
  EXPECT_EQ(window().keyboardStick(), Vector2::zero);
}

TEST_F(PlatformWindow, InvalidSizeIsRefusedWithAReason) {
  WindowOptions options;
  options.width = 0;
  const Window::OpenResult opened = Window::Open(options);
  EXPECT_FALSE(opened.window);
  EXPECT_FALSE(opened.error.empty());
}

TEST_F(PlatformWindow, ResizeReachesDrawableCameraAndCanvas) {
  const DemoScene scene = DemoScene::Build(engine());
  // Rendering a frame is what passes the drawable size on to the camera and the canvas, so their
  // values are checked after it.
  ASSERT_TRUE(renderer().RenderFrame());
  EXPECT_NEAR(scene.camera->aspect(), 540.0f / 960.0f, 1e-4f);
  EXPECT_NEAR(scene.canvas->scaleFactor(), 0.5f, 1e-4f);

  window().SetSize(800, 600);
  EXPECT_EQ(window().drawableSize(), (PixelSize{800, 600}));
  // The camera and canvas checks below rely on this capture having come after the resize.
  const Screenshot shot = Capture();
  EXPECT_EQ(shot.width(), 800);
  EXPECT_EQ(shot.height(), 600);
  EXPECT_NEAR(scene.camera->aspect(), 800.0f / 600.0f, 1e-4f);
  EXPECT_EQ(scene.camera->pixelWidth(), 800);
  EXPECT_EQ(scene.canvas->screenSize(), Vector2(800, 600));

  // The size SDL reports through its resize events is taken as well.
  window().SetSize(600, 900);
  // The event is sent by hand with its size fields at zero, so the expected 600 by 900 has to come
  // from asking the window and not from the event.
  window().HandleEvent(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED));
  StepFrames(1);
  EXPECT_EQ(window().drawableSize(), (PixelSize{600, 900}));
  EXPECT_NEAR(scene.camera->aspect(), 600.0f / 900.0f, 1e-4f);
}

TEST_F(PlatformWindow, KeysPauseToggleFullscreenAndDriveTheStick) {
  window().HandleEvent(Key(SDL_SCANCODE_ESCAPE, true));
  EXPECT_TRUE(window().paused());
  window().HandleEvent(Key(SDL_SCANCODE_ESCAPE, true, /*repeat=*/true));
  EXPECT_TRUE(window().paused()) << "a held key's repeats do not toggle again";
  // The key has to go up before the next non-repeat press, which then counts as a second toggle
  // and resumes.
  window().HandleEvent(Key(SDL_SCANCODE_ESCAPE, false));
  window().HandleEvent(Key(SDL_SCANCODE_ESCAPE, true));
  EXPECT_FALSE(window().paused());

  // Comparing with the starting state keeps the test independent of whether the window opens
  // fullscreen. Two presses have to lead back to it.
  const bool before = window().fullscreen();
  window().HandleEvent(Key(SDL_SCANCODE_F11, true));
  EXPECT_NE(window().fullscreen(), before);
  window().HandleEvent(Key(SDL_SCANCODE_F11, false));
  window().HandleEvent(Key(SDL_SCANCODE_F11, true));
  EXPECT_EQ(window().fullscreen(), before);

  window().HandleEvent(Key(SDL_SCANCODE_W, true));
  window().HandleEvent(Key(SDL_SCANCODE_RIGHT, true));
  // A letter and an arrow combine: up (0, 1) plus right (1, 0) is normalised to 0.7071 on both
  // axes. Releasing W then leaves the full (1, 0).
  EXPECT_EQ(window().keyboardStick(), Vector2(0.70710678f, 0.70710678f));
  window().HandleEvent(Key(SDL_SCANCODE_W, false));
  EXPECT_EQ(window().keyboardStick(), Vector2(1, 0));
  // Keys released while another window had the focus never arrive: focus loss releases them.
  window().HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_EQ(window().keyboardStick(), Vector2::zero);
}

TEST_F(PlatformWindow, CloseRequestsAreKept) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // This request goes through SDL's real queue, so PollEvents is covered as well. SDL_PushEvent
  // returns 1 when the event was queued, and 0 when a filter dropped it.
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  window().PollEvents();
  EXPECT_TRUE(window().shouldClose());

  // A second window is needed because the first already reports shouldClose, which would hide
  // whether the window's own close event has an effect.
  Window::OpenResult other = Window::Open({});
  ASSERT_TRUE(other.window) << other.error;
  EXPECT_FALSE(other.window->shouldClose());
  other.window->HandleEvent(WindowEvent(SDL_WINDOWEVENT_CLOSE));
  EXPECT_TRUE(other.window->shouldClose());
}

// Sends twelve events and expects eight. The right button, the second release, the touch-made
// mouse press and the motion of an unknown finger leave no trace. The mouse is pointer 0, and
// fingers take the lowest free number from 1 upwards.
TEST_F(PlatformWindow, MouseAndFingersBecomePointerEvents) {
  using Kind = PointerEvent::Kind;
  window().HandleEvent(MouseMotion(10, 20));
  window().HandleEvent(MouseButton(true, 10, 20));
  window().HandleEvent(MouseButton(true, 10, 20, 0, SDL_BUTTON_RIGHT));  // not a pointer press
  window().HandleEvent(MouseButton(false, 30, 40));
  window().HandleEvent(MouseButton(false, 30, 40));  // unmatched release
  // SDL repeats touches as mouse events; only the finger events count.
  window().HandleEvent(MouseButton(true, 5, 5, SDL_TOUCH_MOUSEID));
  window().HandleEvent(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
  window().HandleEvent(Finger(SDL_FINGERDOWN, 88, 0.1f, 0.9f));
  window().HandleEvent(Finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f));
  window().HandleEvent(Finger(SDL_FINGERUP, 77, 0.5f, 0.5f));
  window().HandleEvent(Finger(SDL_FINGERDOWN, 99, 0.2f, 0.2f));       // takes the freed pointer 1
  window().HandleEvent(Finger(SDL_FINGERMOTION, 12345, 0.2f, 0.2f));  // never went down

  const std::vector<PointerEvent> events = window().TakePointerEvents();
  // Positions follow the mapping for a 540 by 960 window at one pixel per point. The mouse at (10,
  // 20) gives (10.5, 960 - 20.5 = 939.5), and finger 77 at (0.5, 0.25) gives (270, 0.75 * 960 =
  // 720). Finger 99 reuses number 1 because finger 77 was lifted before it.
  struct Expected {
    Kind kind;
    int pointer;
    Vector2 at;
  } expected[] = {
      {Kind::Move, 0, {10.5f, 939.5f}}, {Kind::Down, 0, {10.5f, 939.5f}},
      {Kind::Up, 0, {30.5f, 919.5f}},   {Kind::Down, 1, {270.0f, 720.0f}},
      {Kind::Down, 2, {54.0f, 96.0f}},  {Kind::Move, 1, {270.0f, 480.0f}},
      {Kind::Up, 1, {270.0f, 480.0f}},  {Kind::Down, 1, {108.0f, 768.0f}},
  };
  // Has to stop the test on a mismatch, since the loop below indexes `expected` by the number of
  // events received.
  ASSERT_EQ(events.size(), std::size(expected));
  for (size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].kind, expected[i].kind) << i;
    EXPECT_EQ(events[i].pointerId, expected[i].pointer) << i;
    EXPECT_NEAR(events[i].position.x, expected[i].at.x, 1e-3f) << i;
    EXPECT_NEAR(events[i].position.y, expected[i].at.y, 1e-3f) << i;
  }
  EXPECT_TRUE(window().TakePointerEvents().empty()) << "taken events are gone";

  // Losing the focus cancels whatever is still pressed: fingers 1 and 2 here.
  window().HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  const std::vector<PointerEvent> cancelled = window().TakePointerEvents();
  // The mouse button was released earlier, so pointer 0 gets no cancel.
  ASSERT_EQ(cancelled.size(), 2u);
  for (const PointerEvent& e : cancelled) EXPECT_EQ(e.kind, Kind::Cancel);
}

TEST_F(PlatformWindow, ClicksReachUiButtonsThroughTheEventSystem) {
  engine().BeginBuild();
  GameObject& canvasObject = engine().CreateObjectWith<RectTransform>("Canvas");
  canvasObject.AddComponent<Canvas>();
  GameObject& buttonObject =
      engine().CreateObjectWith<RectTransform>("Button", &canvasObject.transform());
  // The cast is valid because CreateObjectWith<RectTransform> gave this object a RectTransform as
  // its transform.
  auto& rect = static_cast<RectTransform&>(buttonObject.transform());
  // Bottom-left quarter of the canvas: a mapping that forgot to flip y would miss it.
  rect.SetAnchors({0.0f, 0.0f}, {0.5f, 0.25f});
  // With no extra size the button is exactly its anchor rectangle: x from 0 to 270 and y from 0 to
  // 240 pixels, measured from the bottom-left of a 540 by 960 screen.
  rect.SetSizeDelta({0.0f, 0.0f});
  buttonObject.AddComponent<Image>();
  Button& button = buttonObject.AddComponent<Button>();
  engine().EndBuild();
  int clicks = 0;
  button.onClick.Subscribe([&clicks] { ++clicks; });
  ASSERT_TRUE(renderer().RenderFrame());  // hands the screen size to the canvas

  // Window points (y down): (100, 900) is near the bottom-left corner.
  SDL_Event down = MouseButton(true, 100, 900);
  SDL_Event up = MouseButton(false, 102, 901);
  SDL_PushEvent(&down);
  SDL_PushEvent(&up);
  PumpWindowInput(window(), engine().System<EventSystem>());
  StepFrames(1);
  EXPECT_EQ(clicks, 1);

  // A press in the top half misses the button.
  SDL_Event downTop = MouseButton(true, 100, 100);
  SDL_Event upTop = MouseButton(false, 100, 100);
  SDL_PushEvent(&downTop);
  SDL_PushEvent(&upTop);
  PumpWindowInput(window(), engine().System<EventSystem>());
  StepFrames(1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(PlatformWindow, TypedTextReachesAFocusedInputField) {
  engine().BeginBuild();
  GameObject& canvasObject = engine().CreateObjectWith<RectTransform>("Canvas");
  canvasObject.AddComponent<Canvas>();
  GameObject& fieldObject =
      engine().CreateObjectWith<RectTransform>("Field", &canvasObject.transform());
  fieldObject.AddComponent<Image>();
  InputField& field = fieldObject.AddComponent<InputField>();
  engine().EndBuild();
  std::string ended;
  field.onEndEdit.Subscribe([&ended](std::string text) { ended = std::move(text); });
  StepFrames(1);
  // Typed text goes to the field that has the focus, so activation has to come before the input is
  // pumped.
  field.ActivateInputField();

  // Text and key events are interleaved on purpose. The second string is "2" followed by an
  // e-acute of two bytes; backspace has to remove that whole character, not one byte, and do so
  // before "3" arrives. The field then goes "1", "12é", "12", "123", and Return ends the edit.
  const SDL_Event typing[] = {TextInput("1"), TextInput("2\xC3\xA9"),
                              Key(SDL_SCANCODE_BACKSPACE, true), TextInput("3"),
                              Key(SDL_SCANCODE_RETURN, true)};
  for (const SDL_Event& e : typing) {
    // SDL_PushEvent takes a non-const pointer, so each constant event is copied first.
    SDL_Event copy = e;
    SDL_PushEvent(&copy);
  }
  PumpWindowInput(window(), engine().System<EventSystem>());
  StepFrames(1);
  EXPECT_EQ(field.text(), "123");
  EXPECT_EQ(ended, "123");
  EXPECT_TRUE(window().TakeTypedText().empty()) << "the pump took the text";
}

TEST_F(PlatformWindow, RendererOutlivedByItsEngineOrByItsWindow) {
  DemoScene::Build(engine());
  ASSERT_TRUE(renderer().RenderFrame());
  // The window goes first: the renderer frees its GL objects while the context still exists and
  // draws nothing afterwards.
  CloseWindow();
  // The renderer is still alive here and must have dropped its pointer to the closed window.
  // Rendering then reports false and a capture comes back empty.
  EXPECT_EQ(renderer().window(), nullptr);
  EXPECT_FALSE(renderer().RenderFrame());
  EXPECT_TRUE(renderer().Capture().empty());
  StepFrames(2);  // OnRender without a window is a no-op
}

// No window is open here, so SDL's video starts afresh with the driver named in the environment.
TEST(PlatformWindowOpen, MissingDisplayOrGlGivesAReasonInsteadOfAWindow) {
  const char* saved = std::getenv("SDL_VIDEODRIVER");
  // Copied at once because setenv may invalidate the pointer getenv returned. After the loop
  // `saved` serves just to tell a variable that was set from one that was not.
  const std::string restore = saved ? saved : "";
  for (const char* driver : {"no-such-driver", "dummy"}) {  // no video at all; video without GL
    setenv("SDL_VIDEODRIVER", driver, 1);
    const Window::OpenResult opened = Window::Open({});
    // These checks are EXPECT and not ASSERT so that a failure still reaches the code that
    // restores the variable. Leaving early would make later tests in the process open their
    // windows with the wrong driver.
    EXPECT_FALSE(opened.window) << driver;
    EXPECT_FALSE(opened.error.empty()) << driver;
    // The reason has to fit on one line.
    EXPECT_EQ(opened.error.find('\n'), std::string::npos) << opened.error;
  }
  if (saved) {
    setenv("SDL_VIDEODRIVER", restore.c_str(), 1);
  } else {
    unsetenv("SDL_VIDEODRIVER");
  }
  // And the machine's own driver works again afterwards.
  const Window::OpenResult again = Window::Open({});
  EXPECT_TRUE(again.window) << again.error;
}
