/*
 * Runs a toggle, a slider and an input field through taps, drags and typed text, and checks their
 * values, the change events they raise and the graphics that show their state. Each test hangs its
 * widget under a fresh half-scale canvas, so offsets in canvas units are halved to get screen
 * pixels. Subscribers collect the events in lists, which are compared whole so that a missing,
 * extra or misordered event fails the test. Typed text is queued and reaches the focused field
 * when a frame is stepped.
 */
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/ui/UiTestSupport.h"

class UiWidgets : public UiTest {
 protected:
  // A new canvas root for each test; googletest calls this before the test body.
  void SetUp() override { root_ = MakeCanvas({540, 960}).rectTransform(); }
  RectTransform* root_ = nullptr;
};

TEST_F(UiWidgets, ToggleFlipsOnClickAndShowsItsCheckMarkWhileOn) {
  Image& box = MakeImage("Sound", *root_, {0, 0}, {100, 100});
  Toggle& toggle = box.gameObject().AddComponent<Toggle>();
  Image& check = MakeImage("Check", RectOf(box), {0, 0}, {60, 60});
  // The mark covers the middle of the box, where the taps land, so it is kept out of raycasts.
  check.SetRaycastTarget(false);
  toggle.SetGraphic(&check);
  std::vector<bool> changes;
  toggle.onValueChanged.Subscribe([&](bool on) { changes.push_back(on); });
  EXPECT_TRUE(toggle.isOn());
  EXPECT_TRUE(check.enabled());

  Tap(ui::ScreenCenter(RectOf(box)));
  EXPECT_FALSE(toggle.isOn());
  EXPECT_FALSE(check.enabled());
  Tap(ui::ScreenCenter(RectOf(box)));
  EXPECT_TRUE(toggle.isOn());
  // The extra parentheses keep the comma in the braces from splitting the macro's arguments.
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));

  toggle.SetIsOn(true);  // no change, no event
  // Changes the state and the check mark but raises no event, so the final count stays at two.
  toggle.SetIsOnWithoutNotify(false);
  EXPECT_FALSE(check.enabled());
  toggle.SetInteractable(false);
  Tap(ui::ScreenCenter(RectOf(box)));
  EXPECT_FALSE(toggle.isOn());
  EXPECT_EQ(changes.size(), 2u);
}

TEST_F(UiWidgets, SliderValuesAreClampedRoundedAndShownByFillAndHandle) {
  Image& track = MakeImage("Volume", *root_, {0, 0}, {400, 40});
  Slider& slider = track.gameObject().AddComponent<Slider>();
  RectTransform& fill = MakeRect("Fill", RectOf(track), {0, 0}, {0, 0});
  RectTransform& handle = MakeRect("Handle", RectOf(track), {0, 0}, {40, 40});
  slider.SetFillRect(&fill);
  slider.SetHandleRect(&handle);
  std::vector<float> changes;
  slider.onValueChanged.Subscribe([&](float v) { changes.push_back(v); });

  // The maximum goes up first, because the range starts as 0 to 1 and a minimum of 10 would lie
  // above it.
  slider.SetMaxValue(20);
  slider.SetMinValue(10);
  EXPECT_EQ(slider.value(), 10);  // pulled into the range
  slider.SetValue(12.5f);
  // 12.5 in the range 10 to 20 is 2.5 / 10. Fill and handle show this fraction through their
  // anchors, not through their sizes.
  EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.25f);
  ExpectVecNear(fill.anchorMax(), {0.25f, 1});
  ExpectVecNear(handle.anchorMin(), {0.25f, 0});
  ExpectVecNear(handle.anchorMax(), {0.25f, 1});
  // Track spans canvas x -200..200 (screen 170..370); the handle's centre is a quarter along.
  EXPECT_NEAR(ui::ScreenCenter(handle).x, 170 + 50, 1e-3f);

  slider.SetValue(99);
  EXPECT_EQ(slider.value(), 20);
  slider.SetWholeNumbers(true);
  slider.SetValue(13.6f);
  EXPECT_EQ(slider.value(), 14);
  slider.SetValue(14.2f);  // rounds to the same value: no event
  // 10 comes from raising the minimum, and 20 is the clamped 99. Turning on whole numbers adds
  // nothing, since 20 is already whole.
  EXPECT_EQ(changes, (std::vector<float>{10, 12.5f, 20, 14}));

  slider.SetDirection(SliderDirection::RightToLeft);
  // 14 in 10 to 20 is 0.4 of the range. Filled from the right, that covers 1 - 0.4 = 0.6 up to 1.
  ExpectVecNear(fill.anchorMin(), {0.6f, 0});
  ExpectVecNear(fill.anchorMax(), {1, 1});
}

TEST_F(UiWidgets, SliderFollowsPressAndDragAlongItsDirection) {
  struct Case {
    SliderDirection direction;
    Vector2 size;
    Vector2 pressAt;  // canvas units from the slider's centre
    float expected;
  };
  // On a track of 400 units, -100 lies 100 units from the left end: 0.25, or 0.75 when the
  // direction is reversed. 150 above the centre is 350 / 400 = 0.875 from the bottom.
  const Case cases[] = {
      {SliderDirection::LeftToRight, {400, 40}, {-100, 0}, 0.25f},
      {SliderDirection::RightToLeft, {400, 40}, {-100, 0}, 0.75f},
      {SliderDirection::BottomToTop, {40, 400}, {0, 150}, 0.875f},
      {SliderDirection::TopToBottom, {40, 400}, {0, 150}, 0.125f},
      {SliderDirection::LeftToRight, {400, 40}, {-900, 0}, 0.0f},
  };
  for (const Case& c : cases) {
    Image& track = MakeImage("Track", *root_, {0, 0}, c.size);
    Slider& slider = track.gameObject().AddComponent<Slider>();
    slider.SetDirection(c.direction);
    Tap(ui::ScreenCenter(RectOf(track)) + c.pressAt * 0.5f);
    EXPECT_NEAR(slider.value(), c.expected, 1e-4f);
    // Removes this track so that the next one, placed at the same centre, gets the tap.
    engine().DestroyImmediate(&track.gameObject());
  }

  // Dragging follows the finger from its first movement, past the ends too.
  Image& track = MakeImage("Track", *root_, {0, 0}, {400, 40});
  Slider& slider = track.gameObject().AddComponent<Slider>();
  const Vector2 centre = ui::ScreenCenter(RectOf(track));
  DragAndHold(centre, centre + Vector2(4, 0), 1);
  // 4 pixels are 8 canvas units, which is 0.02 of the track added to the middle value 0.5.
  EXPECT_NEAR(slider.value(), 0.52f, 1e-4f);
  DragAndRelease(centre, centre + Vector2(500, 0), 3);
  EXPECT_EQ(slider.value(), 1.0f);
}

TEST_F(UiWidgets, InputFieldFocusesOnClickAndTakesTypedText) {
  Image& box = MakeImage("Name", *root_, {0, 0}, {400, 80});
  InputField& field = box.gameObject().AddComponent<InputField>();
  GameObject& label = engine().CreateObjectWith<RectTransform>("Label", &RectOf(box));
  Text& shown = label.AddComponent<Text>();
  GameObject& hint = engine().CreateObjectWith<RectTransform>("Hint", &RectOf(box));
  Text& placeholder = hint.AddComponent<Text>("Your name");
  field.SetTextComponent(&shown);
  field.SetPlaceholder(&placeholder);
  std::vector<std::string> values, ends;
  field.onValueChanged.Subscribe([&](std::string v) { values.push_back(v); });
  field.onEndEdit.Subscribe([&](std::string v) { ends.push_back(v); });

  ui::Type(engine(), "ignored");  // not focused yet
  StepFrames(1);
  EXPECT_EQ(field.text(), "");
  EXPECT_TRUE(placeholder.enabled());

  Tap(ui::ScreenCenter(RectOf(box)));
  EXPECT_TRUE(field.isFocused());
  EXPECT_EQ(events().selectedGameObject(), &box.gameObject());
  ui::Type(engine(), "Zoë");
  // One call carries three keystrokes, and each reports its own change: the exclamation mark is
  // added, then removed, then the ë is removed.
  ui::Type(engine(), "!\b\b");
  StepFrames(1);
  EXPECT_EQ(field.text(), "Zo");  // the two-byte ë went whole
  EXPECT_EQ(shown.text(), "Zo");
  EXPECT_FALSE(placeholder.enabled());
  EXPECT_EQ(values, (Strings{"Zoë", "Zoë!", "Zoë", "Zo"}));

  // The newline is not added to the text; it ends the edit, clears the selection and reports the
  // final value.
  ui::Type(engine(), "e\n");
  StepFrames(1);
  EXPECT_FALSE(field.isFocused());
  EXPECT_EQ(events().selectedGameObject(), nullptr);
  EXPECT_EQ(ends, (Strings{"Zoe"}));

  // Pressing anywhere else ends an edit too.
  Tap(ui::ScreenCenter(RectOf(box)));
  // Takes the last character off "Zoe", so the second edit ends with a different value from the
  // first.
  events().Backspace();
  StepFrames(1);
  // The box spans x 170 to 370 and y 460 to 500 on screen, so this point is well outside it.
  Tap({10, 10});
  EXPECT_FALSE(field.isFocused());
  EXPECT_EQ(ends, (Strings{"Zoe", "Zo"}));
  ui::Type(engine(), "x");
  StepFrames(1);
  EXPECT_EQ(field.text(), "Zo");
}

TEST_F(UiWidgets, InputFieldFiltersByContentTypeAndCharacterLimit) {
  struct Case {
    InputContentType type;
    int limit;
    const char* input;
    const char* expected;
  };
  // A limit of 0 means no limit. A minus counts only as the first character and a decimal point
  // only once, so "-1.2.3x" becomes "-1.23". In the broken UTF-8 case the lead byte C3 lacks a
  // continuation byte and is dropped alone; the "(" after it is kept.
  const Case cases[] = {
      {InputContentType::Standard, 0, "Gold\tMine\n", "GoldMine"},
      {InputContentType::Standard, 3, "h\xC3\xA9llo", "h\xC3\xA9l"},  // counts characters, not bytes
      {InputContentType::Standard, 0, "ok\xC3\x28\xFF!", "ok(!"},     // bytes that are not UTF-8 go
      {InputContentType::IntegerNumber, 0, "-12a3-4", "-1234"},
      {InputContentType::IntegerNumber, 2, "987", "98"},
      {InputContentType::DecimalNumber, 0, "-1.2.3x", "-1.23"},
      {InputContentType::DecimalNumber, 0, "1-2", "12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(InputField::Filter(c.input, c.type, c.limit), c.expected);
  }

  // Typing goes through the same filter, one keystroke at a time.
  Image& box = MakeImage("Amount", *root_, {0, 0}, {400, 80});
  InputField& field = box.gameObject().AddComponent<InputField>();
  field.SetContentType(InputContentType::IntegerNumber);
  field.SetCharacterLimit(4);
  Tap(ui::ScreenCenter(RectOf(box)));
  // The minus is refused because it is not first, and the x because it is not a digit. Refused
  // keys do not use up the limit, so 4 still fits and 5 does not.
  for (const char* key : {"1", "-", "2", "x", "3", "4", "5"}) ui::Type(engine(), key);
  StepFrames(1);
  EXPECT_EQ(field.text(), "1234");
  // Lowering the limit trims the existing text at once, without a frame step.
  field.SetCharacterLimit(2);
  EXPECT_EQ(field.text(), "12");
}
