/*
 * Raises trigger contacts on an upgrade pad by hand and checks what it announces, and in which
 * order. The pad's own notifications and the bus events go into one shared list, so a single
 * comparison covers both and also fails on an extra line. Contacts count only from an object that
 * carries the CrusherMovementController. A won level ends the visit as an exit contact would, but
 * without the Exit notification.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "game/crusher/CrusherMovementController.h"
#include "game/economy/upgrades/UpgradeArea.h"
#include "tests/support/EngineTest.h"
#include "tests/upgrades/UpgradesTestSupport.h"

namespace {

using namespace upgrades_test;
using Lines = std::vector<std::string>;

class UpgradeArea : public EngineTest {
 protected:
  ::UpgradeArea& MakeArea(bool isCrusherUpgradeArea) {
    GameObject& go = engine().CreateObject("Pad");
    auto& volume = go.AddComponent<BoxCollider>();
    volume.SetIsTrigger(true);
    auto& area = go.AddComponent<::UpgradeArea>();
    area.isCrusherUpgradeArea = isCrusherUpgradeArea;
    area.Exit.Subscribe([this] { lines.push_back("exit"); });
    area.OnInteractionStarted.Subscribe([this] { lines.push_back("started"); });
    area.OnInteractionStopped.Subscribe([this] { lines.push_back("stopped"); });
    StepFrames(1);
    // Listening starts after the first frame, so nothing the bus carries during start-up lands in
    // the list.
    bus.ListenUpgradeArea();
    return area;
  }
  // A collider far away, on an object with or without the crusher's mover.
  Collider& MakeVisitor(const std::string& name, bool isCrusher) {
    GameObject& go = engine().CreateObject(name);
    go.transform().SetPosition({40, 0, 0});
    auto& collider = go.AddComponent<BoxCollider>();
    if (isCrusher) go.AddComponent<CrusherMovementController>();
    return collider;
  }

  // Must stay declared above the journal, which is built from it and writes into it.
  Lines lines;
  BusJournal bus{lines};
};

TEST_F(UpgradeArea, TheCrusherDrivingInAndOutIsAnnouncedWithThePadsKind) {
  for (bool isCrusherPad : {true, false}) {
    Restart();
    lines.clear();
    ::UpgradeArea& area = MakeArea(isCrusherPad);
    Collider& car = MakeVisitor("Car", true);
    const std::string kind = isCrusherPad ? "true" : "false";

    EngineAccess::TriggerEnter(area, car);
    // OnInteractionStarted is subscribed too, so the exact match also says that driving in does
    // not raise it.
    EXPECT_EQ(lines, Lines{"area entered=true crusher=" + kind});
    EXPECT_EQ(area.Player(), car.gameObject().GetComponent<CrusherMovementController>());

    lines.clear();
    EngineAccess::TriggerExit(area, car);
    EXPECT_EQ(lines, (Lines{"exit", "area entered=false crusher=" + kind, "stopped"}));
  }
}

TEST_F(UpgradeArea, CollidersWithoutTheCrusherMoverAreIgnored) {
  ::UpgradeArea& area = MakeArea(true);
  Collider& block = MakeVisitor("Block", false);
  EngineAccess::TriggerEnter(area, block);
  EngineAccess::TriggerExit(area, block);
  EXPECT_EQ(lines, Lines{});
  EXPECT_EQ(area.Player(), nullptr);
}

TEST_F(UpgradeArea, WinningTheLevelAnnouncesTheExitWithoutTheExitNotification) {
  ::UpgradeArea& area = MakeArea(true);
  EngineAccess::TriggerEnter(area, MakeVisitor("Car", true));
  lines.clear();
  EventController::TriggerEvent(ObservedEventType::LevelWon, LevelWonData(true));
  EXPECT_EQ(lines, (Lines{"area entered=false crusher=true", "stopped"}));
}

TEST_F(UpgradeArea, TheLastCrusherInIsThePlayerAndAWinAfterItIsGoneStillAnnouncesTheExit) {
  ::UpgradeArea& area = MakeArea(false);
  Collider& first = MakeVisitor("First", true);
  Collider& second = MakeVisitor("Second", true);
  EngineAccess::TriggerEnter(area, first);
  EngineAccess::TriggerEnter(area, second);
  EXPECT_EQ(area.Player(), second.gameObject().GetComponent<CrusherMovementController>());
  Destroy(&second.gameObject());
  StepFrames(1);
  // The first car never left, yet the player does not fall back to it: the last one in counts, and
  // once destroyed it reads as null. The win below must then announce the exit without a player.
  EXPECT_EQ(area.Player(), nullptr);
  lines.clear();
  EventController::TriggerEvent(ObservedEventType::LevelWon, LevelWonData(true));
  EXPECT_EQ(lines, (Lines{"area entered=false crusher=false", "stopped"}));
}

}  // namespace
