/*
 * Runs the UI tween shortcuts on freshly made elements and compares the resulting colour, alpha,
 * fill or anchored position with worked-out values. Every element is built on a RectTransform,
 * time advances through the fixture's stepping helpers, and the values are read back from the
 * components themselves. The last test destroys an element while its tweens are still running.
 */
#include <gtest/gtest.h>

#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/tween/TweenTestSupport.h"

namespace {
GameObject& MakeElement(Engine& engine, const char* name) {
  return engine.CreateObjectWith<RectTransform>(name);
}
}  // namespace

TEST_F(TweenShortcuts, GraphicColourAndFade) {
  Image& image = MakeElement(engine(), "Image").AddComponent<Image>();
  Text& text = MakeElement(engine(), "Text").AddComponent<Text>("Gold");
  text.SetColor(Color(1, 0.8f, 0, 1));
  // Linear easing makes the halfway values plain averages: from white, red goes 1 to 0.5 and alpha
  // 1 to 0.75 after 0.1 of 0.2 seconds.
  DoColor(image, Color(0, 0, 1, 0.5f), 0.2f).SetEase(Ease::Linear);
  DoFade(text, 0.0f, 0.2f).SetEase(Ease::Linear);
  StepSeconds(0.1f);
  EXPECT_EQ(image.color(), Color(0.5f, 0.5f, 1, 0.75f));
  EXPECT_EQ(text.color(), Color(1, 0.8f, 0, 0.5f));
  StepSeconds(0.1f);
  EXPECT_EQ(image.color(), Color(0, 0, 1, 0.5f));
  EXPECT_EQ(text.color(), Color(1, 0.8f, 0, 0));
}

TEST_F(TweenShortcuts, CanvasGroupAlphaAndImageFill) {
  GameObject& panel = MakeElement(engine(), "Panel");
  CanvasGroup& group = panel.AddComponent<CanvasGroup>();
  Image& bar = panel.AddComponent<Image>();
  bar.SetFillAmount(0.0f);
  DoFade(group, 0.25f, 0.3f);
  DoFillAmount(bar, 0.8f, 0.3f);
  StepSeconds(0.3f);
  EXPECT_FLOAT_EQ(group.alpha(), 0.25f);
  EXPECT_FLOAT_EQ(bar.fillAmount(), 0.8f);
}

TEST_F(TweenShortcuts, AnchoredPositionWholeOrPerAxis) {
  auto& a = static_cast<RectTransform&>(MakeElement(engine(), "A").transform());
  auto& b = static_cast<RectTransform&>(MakeElement(engine(), "B").transform());
  b.SetAnchoredPosition(Vector2(5, 5));
  DoAnchorPos(a, Vector2(100, -40), 0.2f);
  DoAnchorPosX(b, 30.0f, 0.2f);
  // The two axes run as separate tweens of unequal length on one rect, so neither may overwrite
  // the other's axis: x has to stay at 30 while y goes on for another 0.1 seconds.
  DoAnchorPosY(b, -10.0f, 0.3f);
  StepSeconds(0.3f);
  EXPECT_EQ(a.anchoredPosition(), Vector2(100, -40));
  EXPECT_EQ(b.anchoredPosition(), Vector2(30, -10));
}

TEST_F(TweenShortcuts, UiTweenDiesWithItsElement) {
  GameObject& go = MakeElement(engine(), "Image");
  Image& image = go.AddComponent<Image>();
  Tween fade = DoFade(image, 0.0f, 1.0f);
  Tween move = DoAnchorPos(static_cast<RectTransform&>(go.transform()), Vector2(10, 0), 1.0f);
  StepFrames(2);
  Destroy(&go);
  StepFrames(3);
  EXPECT_FALSE(fade.IsActive());
  EXPECT_FALSE(move.IsActive());
}
