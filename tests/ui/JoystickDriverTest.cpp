/*
 * Checks that a driver holding a wanted direction makes a real joystick report that same
 * direction. The builder lays out a canvas, a touch area, a knob background and a handle, then
 * adds the stick type a test asks for. Each test calls Hold and steps a frame, since the stick's
 * reading changes once input is delivered.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/JoystickDriver.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineTest.h"

namespace {
// A joystick area filling the lower half of a 1080 x 1920 canvas, its knob background 300 units wide.
template <class Stick>
Stick& BuildJoystick(Engine& engine) {
  GameObject& canvasObject = engine.CreateObjectWith<RectTransform>("Canvas");
  canvasObject.AddComponent<Canvas>();
  GameObject& areaObject = engine.CreateObjectWith<RectTransform>("Joystick", &canvasObject.transform());
  auto& area = static_cast<RectTransform&>(areaObject.transform());
  // These anchors with a zero size delta make the area span the full width and the lower half of
  // the canvas.
  area.SetAnchors({0, 0}, {1, 0.5f});
  area.SetSizeDelta({0, 0});
  GameObject& bgObject = engine.CreateObjectWith<RectTransform>("Background", &area);
  auto& bg = static_cast<RectTransform&>(bgObject.transform());
  bg.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  bg.SetSizeDelta({300, 300});
  GameObject& handleObject = engine.CreateObjectWith<RectTransform>("Handle", &bg);
  auto& handle = static_cast<RectTransform&>(handleObject.transform());
  handle.SetSizeDelta({100, 100});
  bgObject.AddComponent<Image>();
  auto& stick = areaObject.AddComponent<Stick>();
  areaObject.AddComponent<Image>();
  // The stick measures deflection with these two rects, so they are wired before any frame runs.
  stick.SetBackground(&bg);
  stick.SetHandle(&handle);
  return stick;
}
}  // namespace

class UiJoystickDriver : public EngineTest {};

TEST_F(UiJoystickDriver, HoldsTheWantedDirectionAndLetsGo) {
  auto& stick = BuildJoystick<FloatingJoystick>(engine());
  StepFrames(1);
  JoystickDriver driver(engine());
  // The first three have length 1, a full deflection; (0.3, 0.4) has length 0.5 and tests a
  // partial one.
  const Vector2 wanted[] = {{0, 1}, {1, 0}, {-0.6f, -0.8f}, {0.3f, 0.4f}};
  for (Vector2 w : wanted) {
    driver.Hold(w);
    StepFrames(1);
    EXPECT_NEAR(stick.Horizontal(), w.x, 0.02f);
    EXPECT_NEAR(stick.Vertical(), w.y, 0.02f);
  }
  // A zero vector means letting go, which ends the press and returns the stick to rest.
  driver.Hold(Vector2(0, 0));
  StepFrames(1);
  EXPECT_FALSE(driver.pressing());
  EXPECT_EQ(stick.Direction(), Vector2(0, 0));
}

TEST_F(UiJoystickDriver, GrabsAFixedStickAtItsKnobAndClampsLongVectors) {
  auto& stick = BuildJoystick<FixedJoystick>(engine());
  StepFrames(1);
  JoystickDriver driver(engine());
  // The length is 5, so the expected reading is 3 / 5 = 0.6 and 4 / 5 = 0.8.
  driver.Hold(Vector2(3, 4));  // longer than 1: same direction, full deflection
  StepFrames(1);
  EXPECT_NEAR(stick.Horizontal(), 0.6f, 0.02f);
  EXPECT_NEAR(stick.Vertical(), 0.8f, 0.02f);
}
