/*
 * Drives on-screen sticks with simulated fingers and checks the direction they report, where the
 * handle sits, and where the background is and whether it shows. The fixture builds a whole stick
 * on a half-scale canvas, so gestures are given in screen pixels while layout positions are in
 * canvas units. Gesture helpers queue pointer events and step the frames that deliver them; a bare
 * press, move or release needs its own frame step before its effect can be read. The tests go from
 * the fixed stick to the floating, dynamic and switchable ones, then to a subclass that overrides
 * the steps.
 */
#include "engine/ui/Joystick.h"
#include "tests/ui/UiTestSupport.h"

// A game-side stick that adds its own bookkeeping around the engine's steps.
class CountingStick : public FloatingJoystick {
 public:
  int downs = 0;
  int ups = 0;
  std::vector<float> magnitudes;

  void OnPointerDown(PointerEventData& e) override {
    ++downs;
    FloatingJoystick::OnPointerDown(e);
  }
  void OnPointerUp(PointerEventData& e) override {
    ++ups;
    FloatingJoystick::OnPointerUp(e);
  }

 protected:
  // Records the magnitude before the base sees it. The value is in background radii and is not
  // capped: a finger 100 pixels from the centre gives 2.
  void HandleInput(float magnitude, Vector2 normalised, Vector2 radius) override {
    magnitudes.push_back(magnitude);
    FloatingJoystick::HandleInput(magnitude, normalised, radius);
  }
};

// The stick's touch area covers the whole 540 x 960 screen (canvas scale 0.5). Its background is
// 200 canvas units across (a radius of 50 pixels), centred 500 units below the screen centre, at
// screen (270, 230).
class UiJoystick : public UiTest {
 protected:
  // Half of 200 canvas units at scale 0.5. Offsets given in radii are multiplied by this to get
  // pixels.
  static constexpr float kRadiusPixels = 50;

  // Builds a new canvas and stick on each call and repoints background_ and handle_ at the newest
  // pair. Both parts are handed over before the frame step, so the stick starts with them already
  // set.
  template <class T = Joystick>
  T& MakeStick() {
    Canvas& canvas = MakeCanvas({540, 960});
    RectTransform& area = MakeRect("Stick", *canvas.rectTransform(), {0, 0}, {0, 0});
    // MakeRect gave the area a zero size; with the anchors spread to the parent's corners, that
    // means exactly the parent's size.
    area.SetAnchors(Vector2::zero, Vector2::one);
    area.gameObject().AddComponent<Image>().SetColor(Color::clear);  // catches the touches
    background_ = &MakeRect("Background", area, {0, -500}, {200, 200});
    background_->gameObject().AddComponent<Image>().SetShape(ImageShape::Circle);
    handle_ = &MakeRect("Handle", *background_, {0, 0}, {80, 80});
    handle_->gameObject().AddComponent<Image>().SetShape(ImageShape::Circle);
    T& stick = area.gameObject().AddComponent<T>();
    stick.SetBackground(background_);
    stick.SetHandle(handle_);
    StepFrames(1);  // started
    return stick;
  }
  Vector2 BackgroundCentre() const { return ui::ScreenCenter(*background_); }
  bool BackgroundShown() const { return background_->gameObject().activeSelf(); }

  // Null until MakeStick runs, and left dangling once that stick's canvas is destroyed.
  RectTransform* background_ = nullptr;
  RectTransform* handle_ = nullptr;
  // Worked out from the layout: x is 540 / 2, y is 960 / 2 - 500 * 0.5.
  const Vector2 fixedCentre_{270, 230};
};

TEST_F(UiJoystick, DraggingToAPointGivesTheDirection) {
  struct Case {
    const char* name;
    float deadZone;
    AxisOptions axis;
    bool snapX, snapY;
    Vector2 offset;  // from the background centre, in background radii
    Vector2 expected;
  };
  const AxisOptions both = AxisOptions::Both;
  // The offset {3, 4} has length 5, so it is cut to {0.6, 0.8}. The dead zone applies to length:
  // {0.2, 0.2} is about 0.28 long, under 0.3. The unused axis goes before the cut: horizontal
  // {1.5, 5} gives 1, where cutting first would leave about 0.29. With both axes snapping, a
  // direction near one axis drops the other, so {0.8, 0.2} becomes {1, 0}, while {0.6, 0.6}
  // becomes {1, 1}.
  const Case cases[] = {
      {"half way right", 0, both, false, false, {0.5f, 0}, {0.5f, 0}},
      {"diagonal inside", 0, both, false, false, {0.3f, -0.4f}, {0.3f, -0.4f}},
      {"beyond the rim is cut to length 1", 0, both, false, false, {3, 4}, {0.6f, 0.8f}},
      {"inside the dead zone", 0.3f, both, false, false, {0.2f, 0}, {0, 0}},
      {"diagonal inside the dead zone", 0.3f, both, false, false, {0.2f, 0.2f}, {0, 0}},
      {"past the dead zone keeps the raw value", 0.3f, both, false, false, {0.4f, 0}, {0.4f, 0}},
      {"horizontal only", 0, AxisOptions::Horizontal, false, false, {0.3f, 0.6f}, {0.3f, 0}},
      {"vertical only", 0, AxisOptions::Vertical, false, false, {0.3f, 0.6f}, {0, 0.6f}},
      {"horizontal only, past the rim", 0, AxisOptions::Horizontal, false, false, {1.5f, 5}, {1, 0}},
      {"snapped near the right", 0, both, true, true, {0.8f, 0.2f}, {1, 0}},
      {"snapped diagonal", 0, both, true, true, {0.6f, 0.6f}, {1, 1}},
      {"snapped near down", 0, both, true, true, {-0.2f, -0.9f}, {0, -1}},
      {"snapped x only", 0, both, true, false, {0.6f, 0.6f}, {1, 0.6f}},
      {"snapped single axis takes the sign", 0, AxisOptions::Horizontal, true, true, {0.1f, 0.9f}, {1, 0}},
      {"snapped inside the dead zone", 0.5f, both, true, true, {0.2f, 0.3f}, {0, 0}},
  };
  // One stick serves all the cases, so each pass sets every option again and lets go at the end.
  Joystick& stick = MakeStick();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    stick.SetDeadZone(c.deadZone);
    stick.SetAxisOptions(c.axis);
    stick.SetSnapX(c.snapX);
    stick.SetSnapY(c.snapY);
    DragAndHold(fixedCentre_, fixedCentre_ + c.offset * kRadiusPixels, 3);
    ExpectVecNear(stick.Direction(), c.expected);
    EXPECT_FLOAT_EQ(stick.Horizontal(), stick.Direction().x);
    // Checks input() rather than Direction(), because a snapped diagonal such as {1, 1} is longer
    // than 1. The small slack allows for rounding when a vector is normalised.
    EXPECT_LE(stick.input().magnitude(), 1.0f + 1e-5f);
    ui::Release(engine(), fixedCentre_ + c.offset * kRadiusPixels);
    StepFrames(1);
    EXPECT_EQ(stick.Direction(), Vector2::zero);
    ExpectVecNear(BackgroundCentre(), fixedCentre_);  // a fixed stick stays put
  }
}

TEST_F(UiJoystick, HandleFollowsTheInputWithinItsRange) {
  Joystick& stick = MakeStick();
  stick.SetHandleRange(0.5f);
  DragAndHold(fixedCentre_, fixedCentre_ + Vector2(25, 0), 2);  // half a radius
  // The anchored position is in canvas units: a radius of 100, times the input of 0.5, times the
  // range of 0.5, gives 25.
  ExpectVecNear(handle_->anchoredPosition(), {100 * 0.5f * 0.5f, 0});
  ui::MoveTo(engine(), fixedCentre_ + Vector2(0, -400));  // far below: the handle stops at its range
  StepFrames(1);
  ExpectVecNear(handle_->anchoredPosition(), {0, -100 * 0.5f});
  ExpectVecNear(stick.Direction(), {0, -1});
  ui::Release(engine(), fixedCentre_);
  StepFrames(1);
  ExpectVecNear(handle_->anchoredPosition(), {0, 0});
}

TEST_F(UiJoystick, FloatingBackgroundAppearsWhereTheFingerPresses) {
  FloatingJoystick& stick = MakeStick<FloatingJoystick>();
  // A floating stick hides its background as soon as it has started, before any touch.
  EXPECT_FALSE(BackgroundShown());

  const Vector2 press(120, 600);
  DragAndHold(press, press + Vector2(0, 25), 2);
  EXPECT_TRUE(BackgroundShown());
  ExpectVecNear(BackgroundCentre(), press);
  ExpectVecNear(stick.Direction(), {0, 0.5f});

  ui::Release(engine(), press + Vector2(0, 25));
  StepFrames(1);
  EXPECT_FALSE(BackgroundShown());
  EXPECT_EQ(stick.Direction(), Vector2::zero);

  // A second press elsewhere shows that the background is placed anew for each touch and does not
  // keep its last position.
  const Vector2 second(400, 100);
  ui::Press(engine(), second);
  StepFrames(1);
  ExpectVecNear(BackgroundCentre(), second);
  EXPECT_EQ(stick.Direction(), Vector2::zero);  // pressed on its centre
}

TEST_F(UiJoystick, DynamicBackgroundFollowsBeyondTheThreshold) {
  struct Case {
    float moveThreshold;
    float dragRadii;
    float backgroundMovesRadii;
  };
  // The background moves by the part of the drag beyond the threshold: 3 - 1 = 2 radii, or 100
  // pixels. A drag of 0.8 stays under a threshold of 1 and moves nothing.
  for (const Case& c : {Case{1, 3, 2}, Case{0.5f, 2, 1.5f}, Case{1, 0.8f, 0}}) {
    SCOPED_TRACE(c.moveThreshold);
    DynamicJoystick& stick = MakeStick<DynamicJoystick>();
    stick.SetMoveThreshold(c.moveThreshold);
    const Vector2 press(200, 400);
    DragAndHold(press, press + Vector2(c.dragRadii * kRadiusPixels, 0), 1);
    ExpectVecNear(BackgroundCentre(), press + Vector2(c.backgroundMovesRadii * kRadiusPixels, 0));
    // The direction comes from the distance before the background shifts. With threshold 0.5 and a
    // drag of 2, measuring afterwards would give 0.5 rather than 1.
    ExpectVecNear(stick.Direction(), {std::min(c.dragRadii, 1.0f), 0});
    ui::Release(engine(), press);
    StepFrames(1);
    EXPECT_FALSE(BackgroundShown());
    // The root is the canvas object, so the whole layout goes before the next pass builds its own.
    // The stick reference must not be used after this.
    engine().DestroyImmediate(&stick.transform().root().gameObject());
  }
}

TEST_F(UiJoystick, VariableJoystickSwitchesTypeWhileRunning) {
  VariableJoystick& stick = MakeStick<VariableJoystick>();
  EXPECT_EQ(stick.joystickType(), JoystickType::Fixed);
  EXPECT_TRUE(BackgroundShown());

  const Vector2 far(450, 800);
  DragAndHold(far, far + Vector2(10, 0), 1);  // a fixed stick measures from its own centre
  ExpectVecNear(BackgroundCentre(), fixedCentre_);
  // The finger is at (460, 800), about 600 pixels from the centre and far past the rim, so the
  // result has length 1.
  ExpectVecNear(stick.Direction(), (far + Vector2(10, 0) - fixedCentre_).normalized());

  stick.SetMode(JoystickType::Floating);  // mid-drag: the stick lets go
  // Read without stepping a frame: SetMode itself has to reset the direction and hide the
  // background.
  EXPECT_EQ(stick.Direction(), Vector2::zero);
  EXPECT_FALSE(BackgroundShown());
  ui::Release(engine(), far);
  ui::Press(engine(), far, 0, 1);
  StepFrames(2);
  ExpectVecNear(BackgroundCentre(), far);

  // The second press is still held here, and the background has moved to that finger. Going back
  // to fixed must return it to its laid-out centre at once.
  stick.SetMode(JoystickType::Fixed);
  EXPECT_TRUE(BackgroundShown());
  ExpectVecNear(BackgroundCentre(), fixedCentre_);
}

TEST_F(UiJoystick, OneFingerDrivesTheStickAtATime) {
  Joystick& stick = MakeStick();
  DragAndHold(fixedCentre_, fixedCentre_ + Vector2(25, 0), 2, 1);
  ExpectVecNear(stick.Direction(), {0.5f, 0});

  // A second finger on the stick area neither steers nor releases it.
  DragAndRelease({400, 700}, {300, 150}, 3, 2);
  ExpectVecNear(stick.Direction(), {0.5f, 0});
  EXPECT_EQ(stick.activePointer(), 1);

  // Pointer 1 still steers after the other finger has come and gone; 50 pixels is one full radius.
  ui::MoveTo(engine(), fixedCentre_ + Vector2(0, 50), 1);
  StepFrames(1);
  ExpectVecNear(stick.Direction(), {0, 1});
  ui::Release(engine(), fixedCentre_, 1);
  StepFrames(1);
  // -1 means that no finger holds the stick.
  EXPECT_EQ(stick.activePointer(), -1);

  // Switching the stick off while held lets go as well.
  DragAndHold(fixedCentre_, fixedCentre_ + Vector2(25, 0), 1);
  stick.SetEnabled(false);
  // No frame passes after disabling, so SetEnabled has to clear the input and recentre the handle
  // itself.
  EXPECT_EQ(stick.Direction(), Vector2::zero);
  ExpectVecNear(handle_->anchoredPosition(), {0, 0});
}

TEST_F(UiJoystick, SubclassesExtendTheStepsAndKeepTheBaseBehaviour) {
  CountingStick& stick = MakeStick<CountingStick>();
  const Vector2 press(300, 500);
  DragAndRelease(press, press + Vector2(0, -100), 2);
  EXPECT_EQ(stick.downs, 1);
  EXPECT_EQ(stick.ups, 1);
  // Asserted because the indexing below needs three entries. It also shows that the release adds
  // no HandleInput call.
  ASSERT_EQ(stick.magnitudes.size(), 3u);  // the press and two moves
  // The floating background is centred on the press, hence 0. The two moves then reach 50 and 100
  // pixels, which are 1 and 2 radii.
  EXPECT_NEAR(stick.magnitudes[0], 0, 1e-5f);
  EXPECT_NEAR(stick.magnitudes[1], 1, 1e-4f);
  EXPECT_NEAR(stick.magnitudes[2], 2, 1e-4f);
  EXPECT_FALSE(BackgroundShown());
}
