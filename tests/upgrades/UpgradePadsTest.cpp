/*
 * Drives the upgrade pads through the real engine and physics and checks what they announce on the
 * event bus. The fixture builds both pads, then a journal turns each upgrade-area event into a
 * text line, and the tests compare those lines after moving vehicles and stepping frames. Cars are
 * moved by setting their transform, so frames must be stepped before the lines are read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/GamePhysics.h"
#include "content/ui/UpgradePads.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/crusher/CrusherMovementController.h"
#include "game/crusher/GameLayers.h"
#include "game/economy/upgrades/UpgradeArea.h"
#include "tests/support/EngineTest.h"
#include "tests/upgrades/UpgradesTestSupport.h"

namespace {

using namespace upgrades_test;
using Lines = std::vector<std::string>;

// Both pads on a rim at y = 0 over a quarry of three layers (planes at 0, -1, -2, bedrock at -3).
class UpgradePads : public EngineTest {
 protected:
  void SetUp() override {
    GamePhysics::Configure(engine());
    GameObject& world = engine().CreateObject("World");
    ui_content::UpgradePadsPlacement placement;
    placement.crusherPad = {0.0f, 0.0f, 0.0f};
    placement.botPad = {6.0f, 0.0f, 0.0f};
    placement.reachDown = 4.0f;
    pads = ui_content::BuildUpgradePads(world.transform(), placement);
    StepFrames(1);
    // Listening starts after the pads have had a frame, so setup events stay out of the journal.
    bus.ListenUpgradeArea();
  }
  // The player's car as the crusher prefab makes it: a hull on the vehicle layer with a body.
  GameObject& MakeCar(const Vector3& at) {
    engine().BeginBuild();
    GameObject& car = engine().CreateObject("Car");
    car.SetLayer(GameLayers::Vehicle);
    car.transform().SetPosition(at);
    auto& hull = car.AddComponent<BoxCollider>();
    hull.SetSize({1.0f, 0.7f, 1.3f});
    // Half of the 0.7 height, so the hull's underside sits at the car's own y, on the plane.
    hull.SetCenter({0.0f, 0.35f, 0.0f});
    car.AddComponent<Rigidbody>().SetIsKinematic(true);
    car.AddComponent<CrusherMovementController>();
    engine().EndBuild();
    StepFrames(2);
    return car;
  }

  ui_content::UpgradePads pads;
  Lines lines;
  // Keeps a reference to lines, so it is declared after it and destroyed first.
  BusJournal bus{lines};
};

TEST_F(UpgradePads, TheCrusherOpensEachPadOnEveryPlane) {
  struct Case {
    float x;
    std::string kind;
  };
  for (const Case& pad : {Case{0.0f, "true"}, Case{6.0f, "false"}}) {
    for (float plane : {0.0f, -1.0f, -2.0f, -3.0f}) {
      lines.clear();
      // Starts 20 units aside, so the frames inside MakeCar pass away from both pads.
      GameObject& car = MakeCar({pad.x + 20.0f, plane, 0.0f});
      car.transform().SetPosition({pad.x + 0.5f, plane, 0.5f});
      StepFrames(2);
      car.transform().SetPosition({pad.x + 20.0f, plane, 0.0f});
      StepFrames(2);
      // Exact match: a repeated event, or one from the other pad, fails too.
      EXPECT_EQ(lines, (Lines{"area entered=true crusher=" + pad.kind, "area entered=false crusher=" + pad.kind}))
          << "pad at x " << pad.x << ", plane " << plane;
      Destroy(&car);
      StepFrames(1);
    }
  }
}

TEST_F(UpgradePads, OtherVehiclesAndTheSpaceBetweenThePadsOpenNothing) {
  GameObject& car = MakeCar({3.0f, 0.0f, 0.0f});  // between the pads
  StepFrames(2);
  engine().BeginBuild();
  // Shares the crusher's layer and kinematic body but has no CrusherMovementController, and stands
  // under the crusher pad at y = -1.
  GameObject& bot = engine().CreateObject("Bot");
  bot.SetLayer(GameLayers::Vehicle);
  bot.transform().SetPosition({0.0f, -1.0f, 0.0f});
  bot.AddComponent<BoxCollider>();
  bot.AddComponent<Rigidbody>().SetIsKinematic(true);
  engine().EndBuild();
  StepFrames(2);
  EXPECT_EQ(lines, Lines{});
  EXPECT_NE(car.GetComponent<CrusherMovementController>(), nullptr);
  // Stops the test before the flags below dereference a null pad.
  ASSERT_NE(pads.crusherPad.get(), nullptr);
  ASSERT_NE(pads.botPad.get(), nullptr);
  EXPECT_TRUE(pads.crusherPad->isCrusherUpgradeArea);
  EXPECT_FALSE(pads.botPad->isCrusherUpgradeArea);
}

}  // namespace
