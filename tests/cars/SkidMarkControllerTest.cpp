/*
 * Checks that skid marks show while a downward ray from the wheel meets the ground layer and hide
 * while it does not. MakeWheel sets up a floor, a wheel at a given height and two mark objects,
 * whose pointers the fixture keeps for MarksShown and MarksHidden. The controller acts on changes
 * of contact only, so its starting state and the marks' own active flags both matter to the
 * results.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "game/crusher/GameLayers.h"
#include "game/crusher/effects/SkidMarkController.h"
#include "tests/support/EngineTest.h"

namespace {

class SkidMarkController : public EngineTest {
 protected:
  // A floor whose top is at y = 0, and a wheel whose ray starts at `height`.
  ::SkidMarkController& MakeWheel(float height) {
    GameObject& floor = engine().CreateObject("Floor");
    floor.SetLayer(GameLayers::Floor);
    // The box is 1 high and centred at -0.5, which puts its top at y = 0; the wheel's height is
    // then its distance to the floor.
    floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<BoxCollider>().SetSize({10.0f, 1.0f, 10.0f});

    engine().BeginBuild();
    GameObject& wheel = engine().CreateObject("Wheel");
    wheel.transform().SetPosition({0.0f, height, 0.0f});
    ::SkidMarkController& skid = wheel.AddComponent<::SkidMarkController>();
    skid.rayOrigin = &wheel.transform();
    skid.groundLayer = LayerMask::Of(GameLayers::Floor);
    for (const char* name : {"MarkL", "MarkR"}) {
      marks_.push_back(&engine().CreateObject(name));
      skid.skidMarks.emplace_back(marks_.back());
    }
    engine().EndBuild();
    return skid;
  }
  // Not the opposite of MarksHidden: with one mark on and one off both return false, and with no
  // marks both return true.
  bool MarksShown() const {
    bool all = true;
    for (GameObject* m : marks_) all = all && m->activeSelf();
    return all;
  }
  bool MarksHidden() const {
    bool none = true;
    for (GameObject* m : marks_) none = none && !m->activeSelf();
    return none;
  }
  std::vector<GameObject*> marks_;
};

TEST_F(SkidMarkController, StartsGroundedSoOnlyAWheelInTheAirHidesItsMarksAtOnce) {
  struct Case {
    float height;
    bool shown;
  };
  // At 0.05 the ray reaches the floor, which matches the grounded start, so nothing is switched.
  // At 0.5 it falls short, and the first frame already counts as a change.
  for (const Case& c : {Case{0.05f, true}, Case{0.5f, false}}) {
    Restart();
    // MakeWheel appends to this list, so marks from the previous case's scene must be dropped
    // before they are looked at again.
    marks_.clear();
    MakeWheel(c.height);
    StepFrames(1);
    EXPECT_EQ(c.shown ? MarksShown() : MarksHidden(), true) << "height " << c.height;
  }
}

TEST_F(SkidMarkController, SwitchesOnlyWhenTheContactChanges) {
  ::SkidMarkController& skid = MakeWheel(0.05f);
  StepFrames(1);
  skid.transform().SetPosition({0.0f, 1.0f, 0.0f});
  StepFrames(1);
  EXPECT_TRUE(MarksHidden());
  // Marks switched again on each frame would hide this one at once.
  marks_[0]->SetActive(true);  // someone else shows one while the wheel stays in the air
  StepFrames(3);
  EXPECT_TRUE(marks_[0]->activeSelf()) << "no change of contact, no switch";
  // 0.09 is still within reach of the ray, so this is a real change from air to ground and shows
  // both marks.
  skid.transform().SetPosition({0.0f, 0.09f, 0.0f});
  StepFrames(1);
  EXPECT_TRUE(MarksShown());
}

TEST_F(SkidMarkController, OnlyTheGroundLayerCounts) {
  ::SkidMarkController& skid = MakeWheel(0.05f);
  // The wheel is as close to the floor as in the grounded case; only the mask differs, and it
  // still takes effect when changed after the build.
  skid.groundLayer = LayerMask::Of(GameLayers::Block);
  StepFrames(1);
  EXPECT_TRUE(MarksHidden());
}

}  // namespace
