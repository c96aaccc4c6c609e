/*
 * Drives the on-screen stick with synthetic pointer input and checks what it publishes on the bus,
 * what value it holds and how a listening car responds. MakeStick builds the stick, steps a frame
 * and then subscribes, so lines_ starts without anything from the set-up. The tests then queue
 * pointer events, step frames and compare the recorded lines in order. Two tests make the stick
 * let go without a finger lifting, by winning the level and by deactivating its object, and expect
 * the same single stop line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"
#include "game/crusher/CrusherMovementController.h"
#include "game/crusher/GameJoystick.h"
#include "game/framework/events/EventPayloads.h"
#include "tests/crusher/CrusherTestSupport.h"
#include "tests/support/EngineTest.h"

namespace {

using crusher_test::BusJournal;
using crusher_test::EventController;
using crusher_test::ObservedEventType;
using Lines = std::vector<std::string>;

class GameJoystick : public EngineTest {
 protected:
  static constexpr float kRadiusPixels = crusher_test::StickUi::kRadiusPixels;

  ::GameJoystick& MakeStick(JoystickType type = JoystickType::Fixed) {
    crusher_test::StickUi ui = crusher_test::MakeStickUi(engine(), type);
    background_ = ui.background;
    handle_ = ui.handle;
    StepFrames(1);
    bus_.Listen(ObservedEventType::InputStarted, "started");
    bus_.Listen(ObservedEventType::InputCommencing, "commencing");
    bus_.Listen(ObservedEventType::InputStopped, "stopped");
    return *ui.stick;
  }
  // Down at the stick's centre, then half a radius to the right; both stepped.
  void PressAndPushRight(int pointerId = 0) {
    ui::Press(engine(), centre_, pointerId);
    ui::MoveTo(engine(), centre_ + Vector2(0.5f * kRadiusPixels, 0), pointerId, 1);
    StepFrames(2);
  }
  ::CrusherMovementController& MakeCar() {
    GameObject& go = engine().CreateObject("Car");
    go.AddComponent<Rigidbody>().SetIsKinematic(true);
    auto& car = go.AddComponent<::CrusherMovementController>();
    StepFrames(1);
    return car;
  }
  // Compares whole lines, so a direction is counted when its printed numbers match exactly, not by
  // its event name alone.
  int Count(const std::string& line) const { return static_cast<int>(std::count(lines_.begin(), lines_.end(), line)); }

  const Vector2 centre_ = crusher_test::StickUi::kCentre;
  // The push covers half the radius, so the stick reads 0.5 on x and 0 on y; the journal prints
  // both with six decimals.
  const std::string halfRight_ = "commencing:0.500000,0.000000";
  RectTransform* background_ = nullptr;
  RectTransform* handle_ = nullptr;
  Lines lines_;
  // Declared after lines_ because it is built from it: members are initialised in declaration
  // order, and lines_ is also destroyed later.
  BusJournal bus_{lines_};
};

TEST_F(GameJoystick, EveryVariantPublishesPressDirectionAndRelease) {
  for (JoystickType type : {JoystickType::Fixed, JoystickType::Floating, JoystickType::Dynamic}) {
    // Each variant gets a fresh engine, but lines_ belongs to the fixture and outlives the
    // restart, so it is cleared separately. MakeStick then replaces the two transform pointers.
    test().Restart();
    lines_.clear();
    ::GameJoystick& stick = MakeStick(type);
    PressAndPushRight();
    ASSERT_FALSE(lines_.empty());
    EXPECT_EQ(lines_.front(), "started");
    lines_.clear();
    StepFrames(3);
    EXPECT_EQ(lines_, Lines(3, halfRight_)) << "one direction per physics step";

    lines_.clear();
    ui::Release(engine(), centre_ + Vector2(0.5f * kRadiusPixels, 0));
    // Of the three frames, the first gives one last direction and then the stop; the other two
    // must add nothing.
    StepFrames(3);
    // The release frame's physics step still comes before its input phase.
    EXPECT_EQ(lines_, (Lines{halfRight_, "stopped"}));
    EXPECT_EQ(stick.input(), Vector2::zero);
    EXPECT_EQ(handle_->anchoredPosition(), Vector2::zero);
  }
}

TEST_F(GameJoystick, ToggledOffInputKeepsPressAndReleaseButNoDirection) {
  ::GameJoystick& stick = MakeStick();
  stick.ToggleInput(false);
  PressAndPushRight();
  StepFrames(3);
  EXPECT_EQ(lines_, Lines{"started"});
  stick.ToggleInput(true);
  // The finger has stayed down throughout, so switching input back on resumes the direction
  // without a new press: two frames, two lines.
  StepFrames(2);
  EXPECT_EQ(Count(halfRight_), 2);
}

TEST_F(GameJoystick, StickHeldAtTheCentreAcceleratesWithoutTurning) {
  MakeStick();
  ::CrusherMovementController& car = MakeCar();
  const Quaternion heading = car.transform().rotation();
  ui::Press(engine(), centre_);
  StepFrames(30);
  EXPECT_EQ(Count("started"), 1);
  // The single line is the press itself. The car must therefore pick up speed from the start event
  // alone, with no direction to steer by.
  EXPECT_EQ(lines_.size(), 1u) << "no direction while the stick is centred";
  EXPECT_GT(car.CurrentMovementSpeed(), 0.2f);
  EXPECT_EQ(car.transform().rotation(), heading);
}

TEST_F(GameJoystick, WinningWhileHeldStopsTheCarAndHidesTheStick) {
  ::GameJoystick& stick = MakeStick();
  ::CrusherMovementController& car = MakeCar();
  PressAndPushRight();
  StepFrames(20);
  const float speed = car.CurrentMovementSpeed();
  ASSERT_GT(speed, 0.1f);

  lines_.clear();
  // No frame is stepped before the checks below, so the stop, the hiding and the reset all have to
  // happen inside this call.
  EventController::TriggerEvent(ObservedEventType::LevelWon, std::any(LevelWonData(true)));
  EXPECT_EQ(lines_, Lines{"stopped"});
  EXPECT_FALSE(background_->gameObject().activeSelf());
  EXPECT_EQ(stick.input(), Vector2::zero);
  EXPECT_EQ(handle_->anchoredPosition(), Vector2::zero);

  // The finger that was down no longer drives the stick.
  ui::MoveTo(engine(), centre_ + Vector2(0, 0.8f * kRadiusPixels));
  // The release is queued later than the move, and the five frames that follow cover both. Neither
  // may add a second stop to the one the win caused.
  ui::Release(engine(), centre_, 0, 2);
  StepFrames(5);
  EXPECT_EQ(lines_, Lines{"stopped"});
  EXPECT_LT(car.CurrentMovementSpeed(), speed) << "the car brakes";
}

TEST_F(GameJoystick, StickSwitchedOffUnderTheFingerLetsGo) {
  ::GameJoystick& stick = MakeStick();
  ::CrusherMovementController& car = MakeCar();
  PressAndPushRight();
  StepFrames(5);
  lines_.clear();
  stick.gameObject().SetActive(false);
  EXPECT_EQ(lines_, Lines{"stopped"});
  EXPECT_FALSE(car.IsAccelerating());
  // The finger was not released, yet reactivating must not take the old press up again; otherwise
  // the next deactivation would publish another stop.
  stick.gameObject().SetActive(true);
  stick.gameObject().SetActive(false);
  EXPECT_EQ(lines_, Lines{"stopped"}) << "nothing to let go of the second time";
}

TEST_F(GameJoystick, OnlyTheDrivingFingerStartsAndStops) {
  MakeStick();
  PressAndPushRight(0);
  // A second finger taps the stick while finger 0 still holds it. Its press and release must leave
  // the counts at one start and no stop.
  ui::Press(engine(), centre_, 1);
  StepFrames(1);
  ui::Release(engine(), centre_, 1);
  StepFrames(2);
  EXPECT_EQ(Count("started"), 1);
  EXPECT_EQ(Count("stopped"), 0);
  ui::Release(engine(), centre_, 0);
  StepFrames(1);
  EXPECT_EQ(Count("stopped"), 1);
}

}  // namespace
