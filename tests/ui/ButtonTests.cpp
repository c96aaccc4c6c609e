/*
 * Drives a button with simulated mouse and finger input and checks two results: how many clicks it
 * reports and how its graphic is tinted. The fixture builds one button on a half-scale canvas and
 * counts clicks through a subscription to onClick. Tests queue pointer input, step frames so that
 * it is delivered, then compare the counter, the selection state or the tinted colour.
 */
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/ui/UiTestSupport.h"

class UiButton : public UiTest {
 protected:
  void SetUp() override {
    Canvas& canvas = MakeCanvas({540, 960});
    Image& image = MakeImage("Play", *canvas.rectTransform(), {0, -400}, {400, 160});
    image.SetColor(Color(0.2f, 0.6f, 1.0f, 1.0f));
    image_ = &image;
    button_ = &image.gameObject().AddComponent<Button>();
    button_->onClick.Subscribe([this] { ++clicks_; });
    centre_ = ui::ScreenCenter(RectOf(image));  // (270, 280); the button spans 100 x 40 pixels each way
  }
  Image* image_ = nullptr;
  Button* button_ = nullptr;
  Vector2 centre_;
  int clicks_ = 0;
};

TEST_F(UiButton, PressAndReleaseInsideClicksOnce) {
  Tap(centre_);
  EXPECT_EQ(clicks_, 1);
  Tap(centre_ + Vector2(95, 35));  // near the corner still counts
  EXPECT_EQ(clicks_, 2);
  ui::Tap(engine(), centre_, 4);  // a finger
  // The engine-level helper takes a pointer id, and frames must be stepped by hand here before the
  // click arrives.
  StepFrames(2);
  EXPECT_EQ(clicks_, 3);
}

TEST_F(UiButton, ReleasedOutsideDoesNotClickButComingBackDoes) {
  struct Case {
    const char* name;
    std::vector<Vector2> path;  // after the press at the centre; the last point is the release
    int clicks;
  };
  const Case cases[] = {
      {"slid off the side", {{120, 0}, {200, 0}}, 0},
      {"slid off the top", {{0, 30}, {0, 60}}, 0},
      {"out and back in", {{0, 150}, {10, 5}}, 1},
      {"wobbled inside", {{8, -8}, {-8, 8}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clicks_ = 0;
    ui::Press(engine(), centre_);
    // Moves get frame delays 1, 2 and so on, and the release gets the path's length. With two
    // points that is a move at delay 1 and a release at delay 2, so three stepped frames cover the
    // whole gesture.
    for (size_t i = 0; i + 1 < c.path.size(); ++i) {
      ui::MoveTo(engine(), centre_ + c.path[i], 0, static_cast<int>(i) + 1);
    }
    ui::Release(engine(), centre_ + c.path.back(), 0, static_cast<int>(c.path.size()));
    StepFrames(static_cast<int>(c.path.size()) + 1);
    EXPECT_EQ(clicks_, c.clicks);
  }
}

TEST_F(UiButton, NonInteractableButtonsDoNotClick) {
  button_->SetInteractable(false);
  Tap(centre_);
  EXPECT_EQ(clicks_, 0);
  button_->SetInteractable(true);
  // The group sits on the button's own object, so the button's own flag is on while the group
  // alone blocks the click.
  CanvasGroup& group = button_->gameObject().AddComponent<CanvasGroup>();
  group.SetInteractable(false);
  Tap(centre_);
  EXPECT_EQ(clicks_, 0);
  group.SetInteractable(true);
  Tap(centre_);
  EXPECT_EQ(clicks_, 1);
  button_->SetEnabled(false);
  Tap(centre_);
  EXPECT_EQ(clicks_, 1);
}

TEST_F(UiButton, CoveredButtonsDoNotClick) {
  Canvas& popup = MakeCanvas({540, 960}, 1, "Popup");
  Image& dim = MakeImage("Dim", *popup.rectTransform(), {0, 0}, {0, 0});
  // Anchors from corner to corner with a zero size stretch the image over the whole popup, which
  // covers the button because its canvas sorts at 1.
  RectOf(dim).SetAnchors(Vector2::zero, Vector2::one);
  Tap(centre_);
  EXPECT_EQ(clicks_, 0);
  dim.gameObject().AddComponent<CanvasGroup>().SetBlocksRaycasts(false);  // fading out
  Tap(centre_);
  EXPECT_EQ(clicks_, 1);
}

TEST_F(UiButton, TintShowsTheStateOverTheGraphicsOwnColour) {
  const ColorBlock colors = button_->colors();
  const Color own = image_->color();
  // Reads the image anew on each call, so one lambda serves all the states below.
  auto drawn = [&] { return image_->tintedColor(); };
  EXPECT_EQ(drawn(), own * colors.normalColor);

  ui::Press(engine(), centre_);
  StepFrames(1);
  EXPECT_EQ(button_->currentState(), SelectionState::Pressed);
  EXPECT_EQ(drawn(), own * colors.pressedColor);
  EXPECT_LT(drawn().grayscale(), own.grayscale());  // visibly darker

  // A tween changing the colour meanwhile keeps the pressed look on top of it.
  image_->SetColor(Color::white);
  // The image is white now, so the product of colour and tint is the tint itself.
  EXPECT_EQ(drawn(), colors.pressedColor);
  ui::MoveTo(engine(), centre_ + Vector2(0, 200));  // off the button: no longer pressed-looking
  StepFrames(1);
  EXPECT_EQ(button_->currentState(), SelectionState::Normal);
  // The press has to end before the hover check, or the button would still be held when the mouse
  // returns.
  ui::Release(engine(), centre_ + Vector2(0, 200));
  StepFrames(1);

  ui::MoveTo(engine(), centre_);  // the mouse hovering
  StepFrames(1);
  EXPECT_EQ(button_->currentState(), SelectionState::Highlighted);
  EXPECT_EQ(drawn(), colors.highlightedColor);

  button_->SetInteractable(false);
  // No frame is stepped here: the disabled state and its tint must show straight away.
  EXPECT_EQ(button_->currentState(), SelectionState::Disabled);
  EXPECT_EQ(drawn(), colors.disabledColor);
  EXPECT_LT(drawn().a, 1.0f);  // dimmed

  // Disabling the button leaves its graphic untinted.
  button_->SetEnabled(false);
  EXPECT_EQ(drawn(), Color::white);
}
