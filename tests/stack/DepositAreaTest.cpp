/*
 * Drives loaded vehicles into a deposit zone and checks how their stacks are unloaded into a gem
 * thresher. Enter and Leave pass a vehicle's collider straight to the zone's trigger callbacks,
 * while the last test lets the physics step find the contact. A visit hands over its first item
 * inside Enter and the others as StepSeconds advances the simulated time. The fixture's vectors
 * record the raised events in order for the tests to compare.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "game/economy/GameStatsController.h"
#include "game/framework/events/EventController.h"
#include "game/framework/events/EventPayloads.h"
#include "game/framework/tools/PlayerPrefsWrapper.h"
#include "game/stack/DepositArea.h"
#include "game/stack/SafeAnimator.h"
#include "tests/stack/StackScene.h"
#include "tests/support/EngineTest.h"

using namespace stack_test;
using Ovek_Framework::Events::EventController;
using Ovek_Framework::Events::ObservedEventType;
using Ovek_Framework::Events::Ovek_EventHandler;
using Ovek_Framework::Tools::PlayerPrefsWrapper;
using ::testing::ElementsAre;

namespace suite {

// A 4 m deposit zone at the origin feeding a gem thresher, with a door; vehicles carry a box collider.
class DepositArea : public EngineTest {
 protected:
  // The zone, its door and the thresher are wired between BeginBuild and EndBuild; the listeners
  // are added afterwards, so they record only what the tests cause.
  void SetUp() override {
    thresher = &MakeThresher(engine(), TypeItem::Gem);
    engine().BeginBuild();
    GameObject& zone = engine().CreateObject("Deposit");
    zone.AddComponent<BoxCollider>().SetSize({4, 4, 4});
    zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
    area = &zone.AddComponent<::DepositArea>();
    area->thresherController = thresher;
    door = &zone.AddComponent<Animator>();
    auto& safe = zone.AddComponent<SafeAnimator>();
    safe._depositArea = area;
    safe._animator = door;
    engine().EndBuild();
    area->Triggered += Multicast<bool>::HandlerType([this](bool entered) { triggered.push_back(entered); });
    EventController::AddListener(ObservedEventType::DepositAreaInteracted,
                                 Ovek_EventHandler::HandlerType([this](const std::any& arg) {
                                   // The pointer form of any_cast gives null for another payload
                                   // type, which is then recorded as false instead of throwing.
                                   const auto* data = std::any_cast<DepositAreaInteractedData>(&arg);
                                   interacted.push_back(data && data->isFull);
                                 }));
  }

  // A vehicle far from the zone with `gems` gems already in their slots.
  ::StackController& MakeVehicle(bool player, int gems, const StackSetup& base = {}) {
    StackSetup setup = base;
    setup.player = player;
    ::StackController& stack = MakeStack(engine(), setup, player ? "Player" : "Bot", [](GameObject& car) {
      // At z = -20 the car is clear of the zone, which reaches 2 m from the origin, so no contact
      // arises before the test asks for one.
      car.transform().SetPosition({0, 0, -20});
      car.AddComponent<BoxCollider>();
    });
    for (int i = 0; i < gems; ++i) Load(stack, false);
    return stack;
  }
  // Registers without the hop and with instant arrival, so the item is in the stack's list when
  // this returns. The assertion also catches a setup that asks for more gems than the capacity
  // allows.
  void Load(::StackController& stack, bool gold) {
    StackItem& item = MakeItem(engine(), gold);
    ASSERT_TRUE(stack.TryRegisterStackedItem(&item, false, true));
  }
  void Enter(::StackController& stack) { EngineAccess::TriggerEnter(*area, *stack.GetComponent<Collider>()); }
  void Leave(::StackController& stack) { EngineAccess::TriggerExit(*area, *stack.GetComponent<Collider>()); }

  ::ThresherController* thresher = nullptr;
  ::DepositArea* area = nullptr;
  Animator* door = nullptr;
  std::vector<bool> triggered;
  std::vector<bool> interacted;
  int stopped = 0;  // the area also stops once more when it is destroyed at the end
};

TEST_F(DepositArea, HandsOneItemToTheThresherPerTransition) {
  ::StackController& stack = MakeVehicle(true, 4);
  Enter(stack);
  // No time has passed yet, so this hand-over happened inside the trigger callback.
  EXPECT_EQ(stack.Count(), 3);  // the first item goes at once
  // Sampled halfway between transitions: 0.1 s, 0.35 s, 0.6 s, 0.85 s.
  StepSeconds(0.1f);
  EXPECT_EQ(stack.Count(), 3);
  for (int count : {2, 1, 0}) {
    StepSeconds(0.25f);
    EXPECT_EQ(stack.Count(), count);
  }
  StepSeconds(0.25f);  // the next attempt finds the stack empty
  ASSERT_EQ(area->DepositorsData().size(), 1u);
  EXPECT_FALSE(area->DepositorsData()[0].routine.IsRunning());  // ended on the empty stack; kept until it leaves
  Leave(stack);
  EXPECT_TRUE(area->DepositorsData().empty());
}

TEST_F(DepositArea, SevenUnloadedGemsPayThreeTimesAndLowerTheGemCounter) {
  // The counter is preset to match the seven gems loaded below, so handing over all of them brings
  // it to exactly 0.
  PlayerPrefsWrapper::SetInt(StackItem::GEM_COUNT_PREFS_KEY, 7);
  ::StackController& stack = MakeVehicle(false, 4, {.gemBases = 3, .height = 3});
  // Three bases by three layers make 9 slots and a capacity of 7, which leaves room for these
  // three on top of the first four.
  for (int i = 0; i < 3; ++i) Load(stack, false);
  Enter(stack);
  StepSeconds(4.0f);
  EXPECT_TRUE(stack.IsEmpty());
  // Seven gems give three payments with one gem left over: 7 = 3 * 2 + 1. The remainder stays in
  // the thresher's accepted count.
  EXPECT_EQ(GameStatsController::Instance().GoldCount(), 3);
  EXPECT_FLOAT_EQ(thresher->AcceptedGemCount(), 1.0f);
  EXPECT_EQ(PlayerPrefsWrapper::GetInt(StackItem::GEM_COUNT_PREFS_KEY), 0);
}

TEST_F(DepositArea, OnlyThePlayersStackAnnouncesItsArrivalWithItsFullness) {
  struct Case {
    const char* name;
    bool player;
    int gems;
    std::vector<bool> announced;
  };
  // The default stack holds 4, so four gems are full and two are not. The bot expects an empty
  // list, meaning no announcement at all rather than one with false.
  const Case cases[] = {
      {"player, full", true, 4, {true}}, {"player, not full", true, 2, {false}}, {"bot, full", false, 4, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Vehicles of earlier cases stay in the scene, so the record has to start empty for each case.
    interacted.clear();
    Enter(MakeVehicle(c.player, c.gems));
    EXPECT_EQ(interacted, c.announced);
  }
}

TEST_F(DepositArea, TheDoorOpensOnEveryEntryAndClosesOnEveryExit) {
  ::StackController& player = MakeVehicle(true, 0);
  ::StackController& bot = MakeVehicle(false, 0);
  StepFrames(1);  // the door subscribes on its first frame
  Enter(player);
  EXPECT_TRUE(door->GetBool(SafeAnimator::kOpenParameter));
  Enter(bot);
  Leave(bot);
  // The player is still inside: the door follows the latest entry or exit and does not count who
  // remains.
  EXPECT_FALSE(door->GetBool(SafeAnimator::kOpenParameter));
  EXPECT_THAT(triggered, ElementsAre(true, true, false));
}

TEST_F(DepositArea, LeavingStopsTheUnloading) {
  ::StackController& stack = MakeVehicle(false, 4);
  // Subscribed here and not in the fixture, so that only this visit's stop is counted.
  area->OnInteractionStopped.Subscribe([this] { ++stopped; });
  Enter(stack);
  Leave(stack);
  StepSeconds(1.0f);
  // Only the item handed over on entry is gone; a routine still running would have taken more
  // within the second.
  EXPECT_EQ(stack.Count(), 3);
  EXPECT_EQ(stopped, 1);
}

// From the bottom: gem, gold, gem, gem; the gem thresher takes no gold.
TEST_F(DepositArea, AnItemOfTheOtherKindEndsTheVisitAndTheNextVisitGoesOnBelowIt) {
  ::StackController& stack = MakeVehicle(true, 1);
  Load(stack, true);
  Load(stack, false);
  Load(stack, false);
  Enter(stack);
  StepSeconds(1.0f);
  // The two gems on top are gone. The gold item is now uppermost and is refused, which ends the
  // routine with two items left.
  EXPECT_EQ(stack.Count(), 2);
  Leave(stack);

  // The second visit passes over the gold item and takes the gem beneath it, so gold alone
  // remains.
  Enter(stack);
  StepSeconds(1.0f);
  ASSERT_EQ(stack.Count(), 1);
  EXPECT_TRUE(stack.GetStackItems()[0]->GetIsGold());
}

TEST_F(DepositArea, AStackEnteringTwiceRunsTwoRoutinesAndOneLeaveStopsOnlyTheFirst) {
  ::StackController& stack = MakeVehicle(false, 4);
  Enter(stack);
  Enter(stack);
  // Each entry starts its own routine and each hands over one item at once: 4 - 2 = 2.
  EXPECT_EQ(stack.Count(), 2);
  Leave(stack);
  ASSERT_EQ(area->DepositorsData().size(), 1u);
  StepSeconds(0.3f);
  // One routine is left and takes one item in this time; two would have emptied the stack.
  EXPECT_EQ(stack.Count(), 1);
}

TEST_F(DepositArea, AStopWithoutATargetOnlyRaisesTheStop) {
  ::StackController& stack = MakeVehicle(false, 4);
  Enter(stack);
  area->OnInteractionStopped.Subscribe([this] { ++stopped; });
  // Null matches no depositor, so the event is raised but the running visit keeps its entry. The
  // null Interact after it adds neither a stop nor an entry.
  area->StopInteraction(nullptr);
  area->Interact(nullptr);
  EXPECT_EQ(stopped, 1);
  EXPECT_EQ(area->DepositorsData().size(), 1u);
}

TEST_F(DepositArea, AVehicleDrivingInIsUnloadedThroughItsTriggerContact) {
  ::StackController& stack = MakeVehicle(false, 2);
  // The car gets a kinematic body, so that it is placed by its transform and not by gravity.
  auto& body = stack.gameObject().AddComponent<Rigidbody>();
  body.SetIsKinematic(true);
  stack.transform().SetPosition(Vector3::zero);
  StepFrames(2);
  EXPECT_THAT(triggered, ElementsAre(true));
  // Only the start of the unloading is checked, since the exact count would depend on the frame in
  // which the contact is found.
  EXPECT_LT(stack.Count(), 2);
  stack.transform().SetPosition({0, 0, 20});
  StepFrames(2);
  EXPECT_THAT(triggered, ElementsAre(true, false));
}

}  // namespace suite
