/*
 * Checks a tutorial hand that taps by rotating back and forth, is shown for a given time or
 * without limit, can be placed over a point and sent home again, and kills all running tweens when
 * it is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/guidance/CursorHandController.h"
#include "tests/support/EngineTest.h"

namespace {

class CursorHandController : public EngineTest {
 protected:
  ::CursorHandController& MakeHand() {
    engine().BeginBuild();
    GameObject& canvas = engine().CreateObjectWith<RectTransform>("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& go = engine().CreateObjectWith<RectTransform>("Hand", &canvas.transform());
    // The cast holds because the object is created with a RectTransform as its transform.
    auto& rect = static_cast<RectTransform&>(go.transform());
    rect.SetSizeDelta({120.0f, 160.0f});
    rect.SetAnchoredPosition({100.0f, 200.0f});
    ::CursorHandController& hand = go.AddComponent<::CursorHandController>();
    hand.rotationTransitionData.startValue = Vector3::zero;
    hand.rotationTransitionData.endValue = {0.0f, 0.0f, 30.0f};
    hand.rotationTransitionData.transitionDuration = 0.2f;  // ten frames
    engine().EndBuild();
    return hand;
  }
};

TEST_F(CursorHandController, StartsHiddenAndTapsEndlessly) {
  ::CursorHandController& hand = MakeHand();
  EXPECT_FALSE(hand.IsShown());
  const Quaternion tap = Quaternion::Euler(0.0f, 0.0f, 30.0f);
  // One tap is ten frames out and ten back. Appear is not called here, so the tapping also runs
  // while the hand is hidden.
  for (int cycle = 0; cycle < 3; ++cycle) {
    StepFrames(10);
    EXPECT_LT(Quaternion::Angle(hand.transform().rotation(), tap), 1.0f) << "cycle " << cycle;
    StepFrames(10);
    EXPECT_LT(Quaternion::Angle(hand.transform().rotation(), Quaternion::identity), 1.0f) << "cycle " << cycle;
  }
}

TEST_F(CursorHandController, AppearWithZeroStaysShown) {
  ::CursorHandController& hand = MakeHand();
  // Zero means no time limit, not hiding at once.
  hand.Appear(0.0f);
  EXPECT_TRUE(hand.IsShown());
  StepSeconds(5.0f);
  EXPECT_TRUE(hand.IsShown());
}

TEST_F(CursorHandController, AppearHidesAfterTheDelay) {
  ::CursorHandController& hand = MakeHand();
  hand.Appear(1.5f);
  EXPECT_TRUE(hand.IsShown());
  // The two checks, at 1.44 s and 1.54 s, lie on either side of the 1.5 s delay.
  StepSeconds(1.44f);
  EXPECT_TRUE(hand.IsShown());
  StepSeconds(0.1f);
  EXPECT_FALSE(hand.IsShown());
}

TEST_F(CursorHandController, PlacesTheFingertipOverAPointAndComesBack) {
  ::CursorHandController& hand = MakeHand();
  const Vector3 home = hand.transform().position();
  EXPECT_EQ(hand.FingerOffset(), Vector3(0.0f, -160.0f, 0.0f));
  // The finger offset is the hand's height of 160 downwards; half of it is -80, so the hand lands
  // at 900 - 80 = 820.
  hand.SetTutorialHandPosition({500.0f, 900.0f, 0.0f}, hand.FingerOffset() * 0.5f);
  EXPECT_EQ(hand.transform().position(), Vector3(500.0f, 820.0f, 0.0f));
  hand.ResetTutorialHandPosition();
  EXPECT_EQ(hand.transform().position(), home);
}

TEST_F(CursorHandController, DestroyingTheHandKillsEveryTween) {
  ::CursorHandController& hand = MakeHand();
  GameObject& other = engine().CreateObject("Other");
  // This one-second move belongs to another object and has barely begun when the hand goes. If
  // just the hand's own tweens were killed, it would run on and the count would not be 0.
  DoMoveX(other.transform(), 10.0f, 1.0f);
  StepFrames(1);
  EXPECT_TRUE(Tweens::IsTweening(other.transform()));
  Destroy(&hand.gameObject());
  StepFrames(1);
  EXPECT_EQ(Tweens::TotalPlaying(), 0);
  const float x = other.transform().position().x;
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(other.transform().position().x, x);
}

}  // namespace
