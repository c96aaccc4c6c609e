/*
 * Covers an element placed over a point in the world, a bar that moves its fill toward a target
 * every frame, and a bar whose fill is forced or started by a call. They share a fixture with a
 * canvas and a camera, and the bar fixtures add the images and wire them up. A test typically sets
 * a target, steps the engine by frames or seconds and then reads the image's fill, colour or
 * scale. The arithmetic relies on a frame of 0.02 seconds.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/ui/ProgressBarBase.h"
#include "game/framework/ui/UI_ProgressBarController.h"
#include "game/framework/ui/WorldUIObjectBase.h"
#include "tests/support/EngineTest.h"
#include "tests/support/SceneBuilders.h"


using Bar = Ovek_Framework::UI_ProgressBarController;

namespace {
// Adds nothing to the base and only gives the tests a component to attach.
class Marker : public Ovek_Framework::WorldUIObjectBase {};
}  // namespace

// A canvas (screen pixels as world space) and a main camera looking down +Z.
class UiFixture : public EngineTest {
 protected:
  void SetUp() override {
    canvas_ = &BuildScreenCanvas(engine());
    camera_ = &BuildMainCamera(engine(), Vector3(0, 0, -10));
  }
  // Without a parent the element goes directly under the canvas.
  GameObject& Element(const char* name, Transform* parent = nullptr) {
    return engine().CreateObjectWith<RectTransform>(name, parent ? parent : canvas_.get());
  }
  Image& MakeImage(const char* name, Transform* parent) {
    Image& image = Element(name, parent).AddComponent<Image>();
    image.SetType(ImageType::Filled);
    return image;
  }
  Ref<Transform> canvas_;
  Ref<Camera> camera_;
};

class WorldUIObjectBase : public UiFixture {};

TEST_F(WorldUIObjectBase, SetPositionPlacesTheElementOverTheProjectedPointPlusTheOffset) {
  Marker& marker = Element("Marker").AddComponent<Marker>();
  marker.SetWorldPositionOffset(Vector2(10, -20));
  const Vector3 world(1.5f, 2.0f, 4.0f);
  marker.SetPosition(world);
  const Vector3 screen = camera_->WorldToScreenPoint(world);
  // The depth is set to 0 and not taken from the projection, because on this canvas world
  // positions are screen pixels.
  EXPECT_EQ(marker.transform().position(), Vector3(screen.x + 10, screen.y - 20, 0));
  EXPECT_NE(screen.x, 540.0f);  // the point is off the picture's centre, so the projection counts
}

TEST_F(WorldUIObjectBase, WithoutACameraTheElementStaysWhereItIs) {
  Destroy(&camera_->gameObject());
  // The camera is gone only after a frame, so the marker must not be tested before this step.
  StepFrames(1);
  Marker& marker = Element("Marker").AddComponent<Marker>();
  const Vector3 before = marker.transform().position();
  marker.SetPosition(Vector3(1, 2, 3));
  EXPECT_EQ(marker.transform().position(), before);
}

TEST_F(WorldUIObjectBase, ToggleSelfScaleSwitchesBetweenTheInitialScaleAndZero) {
  GameObject& go = Element("Marker");
  // Set before the component is added, so that this is its initial scale. A value other than one
  // exposes a toggle that simply restores one.
  go.transform().SetLocalScale(Vector3(2, 2, 1));
  Marker& marker = go.AddComponent<Marker>();
  marker.ToggleSelfScale(false);
  EXPECT_EQ(go.transform().localScale(), Vector3::zero);
  marker.ToggleSelfScale(true);
  EXPECT_EQ(go.transform().localScale(), Vector3(2, 2, 1));
}

class ProgressBarBase : public UiFixture {
 protected:
  Ovek_Framework::ProgressBarBase& MakeBar() {
    GameObject& go = Element("Bar");
    fill_ = &MakeImage("Fill", &go.transform());
    outline_ = &MakeImage("Outline", &go.transform());
    auto& bar = go.AddComponent<Ovek_Framework::ProgressBarBase>();
    bar.fillImage = fill_.get();
    bar.outlineImage = outline_.get();
    return bar;
  }
  Ref<Image> fill_, outline_;
};

TEST_F(ProgressBarBase, TheFillEasesTowardTheTargetEveryFrameAndReportsIt) {
  auto& bar = MakeBar();
  fill_->SetFillAmount(0.0f);
  bar.fillSpeed = 5.0f;
  bar.SetTargetProgress(0.5f);
  std::vector<float> reported;
  bar.OnFillAmountChanged.Subscribe(Handler<float>([&](float f) { reported.push_back(f); }));
  StepFrames(2);
  // Each frame moves by (target - fill) x fillSpeed x dt = 10 % of the rest.
  ASSERT_EQ(reported.size(), 2u);
  EXPECT_NEAR(reported[0], 0.05f, 1e-5f);
  // With 5 x 0.02 = 0.1, the first frame adds 0.5 x 0.1 = 0.05 and the second (0.5 - 0.05) x 0.1 =
  // 0.045. The event carries the new fill, not the change.
  EXPECT_NEAR(reported[1], 0.095f, 1e-5f);
  EXPECT_NEAR(fill_->fillAmount(), 0.095f, 1e-5f);
}

TEST_F(ProgressBarBase, WithoutLerpTheFillJumpsAndInvertedTargetsCountFromTheEnd) {
  auto& bar = MakeBar();
  bar.useLerp = false;
  // Must come before the target is set, because the inversion is applied at that moment: 0.25 is
  // stored as 1 - 0.25 = 0.75.
  bar.invertProgress = true;
  bar.SetTargetProgress(0.25f);
  EXPECT_FLOAT_EQ(bar.targetProgress, 0.75f);
  StepFrames(1);
  EXPECT_FLOAT_EQ(fill_->fillAmount(), 0.75f);
  bar.SetFillColour(Color::red);
  EXPECT_EQ(fill_->color(), Color::red);
  bar.ResetImageFill();
  EXPECT_FLOAT_EQ(fill_->fillAmount(), 1.0f);
}

TEST_F(ProgressBarBase, AnInstantAlphaToggleKeepsTheColours) {
  auto& bar = MakeBar();
  fill_->SetColor(Color(0.2f, 0.4f, 0.6f, 1.0f));
  // A duration of zero acts within the call, so no frame is stepped before the check.
  bar.ToggleProgressBarAlpha(false, 0.0f);
  EXPECT_EQ(fill_->color(), Color(0.2f, 0.4f, 0.6f, 0.0f));
  EXPECT_FLOAT_EQ(outline_->color().a, 0.0f);
  bar.ToggleProgressBarAlpha(true, 0.0f);
  EXPECT_EQ(fill_->color(), Color(0.2f, 0.4f, 0.6f, 1.0f));
}

TEST_F(ProgressBarBase, TimedTogglesFadeOrScaleBothImagesAndTheLastCallWins) {
  auto& bar = MakeBar();
  bar.ToggleProgressBarAlpha(false, 0.2f);
  StepSeconds(0.1f);
  // Halfway through, only the bounds are checked, which leaves the shape of the fade open.
  EXPECT_GT(fill_->color().a, 0.0f);
  EXPECT_LT(fill_->color().a, 1.0f);
  // Brings the total to 0.24 seconds, a little past the fade's 0.2.
  StepSeconds(0.14f);
  EXPECT_FLOAT_EQ(fill_->color().a, 0.0f);
  EXPECT_FLOAT_EQ(outline_->color().a, 0.0f);

  bar.ToggleProgressBarAlpha(true, 0.5f);
  StepFrames(2);
  bar.ToggleProgressBarAlpha(false, 0.0f);  // kills the running fade
  // Longer than the 0.5 seconds of the fade that was started first. Had it survived, it would have
  // brought the alpha back to 1 by now.
  StepSeconds(0.6f);
  EXPECT_FLOAT_EQ(fill_->color().a, 0.0f);

  bar.ToggleProgressBarScale(false, 0.2f);
  StepSeconds(0.24f);
  EXPECT_EQ(fill_->transform().localScale(), Vector3::zero);
  EXPECT_EQ(outline_->transform().localScale(), Vector3::zero);
  bar.ToggleProgressBarScale(true, 0.0f);
  EXPECT_EQ(outline_->transform().localScale(), Vector3::one);
}

class UI_ProgressBarController : public UiFixture {
 protected:
  Bar& MakeBar(float fill) {
    GameObject& go = Element("LevelBar");
    fill_ = &MakeImage("Fill", &go.transform());
    // The starting fill is set before the bar is added, so the bar never sees another value. No
    // outline image is wired here.
    fill_->SetFillAmount(fill);
    Bar& bar = go.AddComponent<Bar>();
    bar.fillImage = fill_.get();
    return bar;
  }
  Ref<Image> fill_;
};

TEST_F(UI_ProgressBarController, SetFillRateSetsTheTargetAndOnlyWhenForcedTheFill) {
  Bar& bar = MakeBar(0.0f);
  bar.SetFillRate(0.4f, false);
  EXPECT_FLOAT_EQ(bar.targetProgress, 0.4f);
  // Read without stepping a frame, so this shows what the call itself did to the fill.
  EXPECT_FLOAT_EQ(fill_->fillAmount(), 0.0f);
  bar.SetFillRate(0.4f, true);
  EXPECT_FLOAT_EQ(fill_->fillAmount(), 0.4f);
}

TEST_F(UI_ProgressBarController, EasingStopsWithinThePrecisionWithoutSnapping) {
  Bar& bar = MakeBar(0.0f);
  bar.SetFillRate(1.0f, false);
  bar.Fill(false);
  StepSeconds(10.0f);
  const float settled = fill_->fillAmount();
  // Easing covers a share of what remains and so only creeps toward the target. It ends once the
  // rest is within the precision, and the last gap is left open.
  EXPECT_GE(settled, 1.0f - Bar::FILL_PRECISION_DELTA);
  EXPECT_LT(settled, 1.0f);
  StepSeconds(1.0f);
  // An unchanged value after another second shows that the easing has really ended and is not just
  // slow.
  EXPECT_FLOAT_EQ(fill_->fillAmount(), settled);
}

TEST_F(UI_ProgressBarController, ATimedFillFollowsItsEasingAndEndsOnTheTarget) {
  Bar& bar = MakeBar(0.0f);
  bar.SetFillRate(1.0f, false);
  bar.Fill(true, 2.0f, Bar::EasingFunctionType::Quadratic);
  StepSeconds(1.0f);
  // Half of the time gives 0.5 x 0.5 = 0.25. One frame is a hundredth of the two seconds and
  // shifts the fill by about 0.01 here, which the tolerance allows for.
  EXPECT_NEAR(fill_->fillAmount(), 0.25f, 0.015f);
  // Passes the two seconds, after which the fill must equal the target and not merely be close.
  StepSeconds(1.1f);
  EXPECT_FLOAT_EQ(fill_->fillAmount(), 1.0f);
}

TEST_F(UI_ProgressBarController, ANewFillReplacesTheRunningOne) {
  Bar& bar = MakeBar(0.0f);
  bar.SetFillRate(1.0f, false);
  bar.Fill(true, 1.0f, Bar::EasingFunctionType::Linear);
  StepSeconds(0.5f);
  bar.SetFillRate(0.0f, false);
  bar.Fill(true, 0.5f, Bar::EasingFunctionType::Linear);
  // Long enough for both fills to have finished. The first was heading for 1, so if it still ran
  // after the second it would leave the fill above 0.
  StepSeconds(1.0f);
  EXPECT_FLOAT_EQ(fill_->fillAmount(), 0.0f);
}

TEST_F(UI_ProgressBarController, EvaluateProgressAppliesTheEasing) {
  using E = Bar::EasingFunctionType;
  struct Case {
    E type;
    float expected;
  };
  // The progress is changed in place: 0.5 squared is 0.25 and cubed is 0.125. A value outside the
  // enum, such as 7, leaves it as it is, like the linear case.
  for (const Case& c : {Case{E::Linear, 0.5f}, Case{E::Quadratic, 0.25f}, Case{E::Qubic, 0.125f},
                        Case{static_cast<E>(7), 0.5f}}) {
    float p = 0.5f;
    Bar::EvaluateProgress(c.type, p);
    EXPECT_FLOAT_EQ(p, c.expected);
  }
}
