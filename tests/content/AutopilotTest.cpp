/*
 * Checks a pilot that plays the game through the on-screen stick: it mines blocks, unloads a full
 * stack and buys upgrades when there is gold for them. LoadLevel starts the level and finds the
 * car and joystick. The pilot is not stepped by the engine, so its Update has to be called before
 * each frame, either by Fly or inside a StepUntil condition. The tests put the game into a state,
 * let the pilot run, and then look at its mode, its hold on the stick and what changed in the
 * game.
 */
#include <gtest/gtest.h>

#include <vector>

#include "content/Autopilot.h"
#include "content/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/EventSystem.h"
#include "game/crusher/CrusherMovementController.h"
#include "game/crusher/GameJoystick.h"
#include "game/crusher/Player.h"
#include "game/economy/GameStatsController.h"
#include "game/economy/upgrades/UpgradeArea.h"
#include "game/framework/pooling/PoolController.h"
#include "game/quarry/CurrentLevelController.h"
#include "game/stack/DepositArea.h"
#include "game/stack/StackController.h"
#include "game/stack/StackItem.h"
#include "game/ui/UIController.h"
#include "tests/support/EngineTest.h"

namespace {

class Autopilot : public EngineTest {
 protected:
  void LoadLevel() {
    RegisterScenes(engine());
    ASSERT_TRUE(engine().scenes().LoadScene(1));
    // The car and joystick are looked up only after the scene has had frames to come up.
    StepFrames(2);
    car = engine().FindObjectOfType<Player>();
    joystick = engine().FindObjectOfType<GameJoystick>();
  }
  // Frames with the pilot at the stick.
  void Fly(::Autopilot& pilot, int frames) {
    for (int i = 0; i < frames; ++i) {
      // Update comes before Step, so the input it queues can be handled in that same frame.
      pilot.Update();
      engine().Step(TestEngine::kFrame);
    }
  }

  Ref<Player> car;
  Ref<GameJoystick> joystick;
};

TEST_F(Autopilot, WithoutALevelItKeepsItsFingerOff) {
  ::Autopilot pilot(engine());
  Fly(pilot, 5);
  EXPECT_EQ(pilot.mode(), ::Autopilot::Mode::Idle);
  EXPECT_FALSE(pilot.holding());
  // Besides not holding the stick, the pilot must not have queued any pointer input.
  EXPECT_EQ(engine().System<EventSystem>().pendingInput(), 0u);
}

TEST_F(Autopilot, PressesTheStickTowardTheNearestStandingBlock) {
  LoadLevel();
  ::Autopilot pilot(engine());
  Fly(pilot, 3);
  EXPECT_EQ(pilot.mode(), ::Autopilot::Mode::Mine);
  EXPECT_TRUE(pilot.holding());
  EXPECT_NE(joystick->activePointer(), -1);
  EXPECT_TRUE(car->GetComponent<CrusherMovementController>()->IsAccelerating());

  // The stick points from the car to the block it is heading for, within a few degrees.
  const auto* level = engine().FindObjectOfType<CurrentLevelController>();
  const Vector3 from = car->transform().position();
  float best = 1e9f;
  Vector3 nearest;
  // The test finds the nearest block by itself, by distance on the ground. Height is left out
  // because the stick can only steer in x and z.
  for (const auto& block : level->BlocksOfLayer(0)) {
    const Vector3 at = block->transform().position();
    const float d = Vector2(at.x - from.x, at.z - from.z).magnitude();
    if (d < best) best = d, nearest = at;
  }
  const Vector2 wanted = Vector2(nearest.x - from.x, nearest.z - from.z).normalized();
  // Both vectors have length 1, so the dot product is the cosine of the angle between them, and
  // 0.9 allows about 26 degrees. The pilot's own stick and the joystick's input are checked apart,
  // to cover the path between them.
  EXPECT_GT(Vector2::Dot(pilot.stick().normalized(), wanted), 0.9f);
  EXPECT_GT(Vector2::Dot(joystick->input().normalized(), wanted), 0.9f);
}

TEST_F(Autopilot, AFullStackIsTakenToTheDepositAreaAndLeftThereUntilEmpty) {
  LoadLevel();
  auto* stack = car->GetComponent<StackController>();
  // The asserts also keep this loop finite: if a gem were refused, the stack would never become
  // full.
  while (!stack->IsFull()) {
    GameObject* gem = PoolController::Instance().GetPooledElement(PoolController::PooledObjectType::Gem);
    ASSERT_TRUE(gem);
    gem->transform().SetPosition(car->transform().position());
    ASSERT_TRUE(stack->TryRegisterStackedItem(gem->GetComponent<StackItem>(), false, true));
  }
  ::Autopilot pilot(engine());
  Fly(pilot, 1);
  EXPECT_EQ(pilot.mode(), ::Autopilot::Mode::Unload);

  const Bounds pad = engine().FindObjectOfType<DepositArea>()->GetComponent<BoxCollider>()->bounds();
  auto inside = [&] {
    const Vector3 p = car->transform().position();
    // Height is ignored; the car only has to stand over the pad's area, edges excluded.
    return p.x > pad.min().x && p.x < pad.max().x && p.z > pad.min().z && p.z < pad.max().z;
  };
  // StepUntil steps the frames itself, so the pilot is updated in the condition. The first wait
  // ends when the car is on the pad with the stick released, the second when the stack has been
  // emptied there.
  ASSERT_TRUE(test().StepUntil([&] { pilot.Update(); return inside() && !pilot.holding(); }, 20.0f));
  ASSERT_TRUE(test().StepUntil([&] { pilot.Update(); return stack->IsEmpty(); }, 20.0f));
  Fly(pilot, 1);
  EXPECT_EQ(pilot.mode(), ::Autopilot::Mode::Mine);
  EXPECT_TRUE(pilot.holding());
}

TEST_F(Autopilot, GoldThatPaysAnUpgradeTakesItToTheCrusherPadToTapTheButtonsThenBackToWork) {
  LoadLevel();
  auto& stats = GameStatsController::Instance();
  // 500 pays for three upgrades: 120 + 300 + 60 = 480, and the remaining 20 buys nothing more.
  ASSERT_TRUE(stats.TryChangeGoldCount(500));
  StepFrames(1);
  UpgradeArea* pad = nullptr;
  for (UpgradeArea* area : engine().FindObjectsOfType<UpgradeArea>()) {
    // Other upgrade areas may exist in the level; the crusher's own is told apart by this flag.
    if (area->isCrusherUpgradeArea) pad = area;
  }
  ASSERT_TRUE(pad);
  const auto& panel = engine().FindObjectOfType<UIController>()->GetUpgradePanel();
  std::vector<int32_t> bought;
  // Subscribed before the pilot starts, so no purchase is missed.
  stats.OnCrusherSizeValueChanged.Subscribe([&](int32_t level, UpgradeData) { bought.push_back(level); });

  ::Autopilot pilot(engine());
  Fly(pilot, 1);
  // This has to hold before the wait below, which ends in Mine mode and would otherwise pass
  // without a trip to the pad.
  EXPECT_EQ(pilot.mode(), ::Autopilot::Mode::Upgrade);
  bool panelSeen = false;
  ASSERT_TRUE(test().StepUntil(
      [&] {
        pilot.Update();
        // The panel opens and closes again within this wait, so having seen it open is remembered.
        // A scale above 0.5 counts as open.
        panelSeen = panelSeen || panel.self->localScale().x > 0.5f;
        return pilot.mode() == ::Autopilot::Mode::Mine;
      },
      30.0f));
  EXPECT_TRUE(panelSeen);
  EXPECT_TRUE(pad->Player()) << "the car drove onto the pad";
  // Range first (120, then 300), then power (60); what is left pays for nothing more.
  EXPECT_EQ(stats.GetStatLevel(GameStatType::CrusherRange), 2);
  EXPECT_EQ(stats.GetStatLevel(GameStatType::CrusherPower), 1);
  EXPECT_EQ(stats.GetStatLevel(GameStatType::CrusherCapacity), 0);
  EXPECT_EQ(stats.GoldCount(), 500 - 120 - 300 - 60);
  EXPECT_EQ(pilot.upgradeTaps(), 3);
  // Two and not three: the size event goes with the two range upgrades, not with the power one.
  EXPECT_EQ(bought.size(), 2u);
  StepFrames(3);
  EXPECT_LT(panel.self->localScale().x, 0.5f) << "the panel was closed";

  // And off to the blocks again, not back to the pad.
  Fly(pilot, 30);
  // The 20 gold left must not draw the pilot back to the pad.
  EXPECT_EQ(pilot.mode(), ::Autopilot::Mode::Mine);
  EXPECT_TRUE(pilot.holding());
}

}  // namespace
