/*
 * Drives the generator that hands out pooled gems and gold bars, tracks which gems are loose and
 * clears them when a level is won or started. Make builds the pools and the thresher before the
 * generator and then steps one frame, in which the generator collects the pooled gems, so tests
 * call it first. After that they request items directly or raise level events, and read the effect
 * from the items, the stack, the thresher's gold and the preferences.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TweenManager.h"
#include "game/economy/GameStatsController.h"
#include "game/framework/events/EventController.h"
#include "game/framework/events/EventPayloads.h"
#include "game/framework/tools/PlayerPrefsWrapper.h"
#include "game/stack/StackItemFactory.h"
#include "game/stack/StackItemGenerator.h"
#include "tests/stack/StackScene.h"
#include "tests/support/EngineTest.h"

using namespace stack_test;
using Ovek_Framework::Events::EventController;
using Ovek_Framework::Events::ObservedEventType;
using Ovek_Framework::Events::Ovek_EventHandler;
using Ovek_Framework::Tools::PlayerPrefsWrapper;
using ::testing::ElementsAre;

namespace suite {

// Inside this namespace the fixture hides the game class of the same name, so the class under test
// is written with a leading ::.
class StackItemGenerator : public EngineTest {
 protected:
  // The general pool, a gem thresher and the generator, started by one frame.
  ::StackItemGenerator& Make(const PoolSizes& sizes, TypeItem thresherKind = TypeItem::Gem, bool withFactory = true) {
    pools = &MakePools(engine(), sizes);
    thresher = &MakeThresher(engine(), thresherKind);
    engine().BeginBuild();
    GameObject& host = engine().CreateObject("Generator");
    if (withFactory) host.AddComponent<StackItemFactory>();
    auto& generator = host.AddComponent<::StackItemGenerator>();
    // Set before EndBuild and the first frame, so the generator does not run a frame without its
    // thresher.
    generator.thresherController = thresher;
    engine().EndBuild();
    StepFrames(1);
    return generator;
  }

  // Both pointers stay null until Make has run.
  PoolController* pools = nullptr;
  ::ThresherController* thresher = nullptr;
};

TEST_F(StackItemGenerator, TakesEveryPooledGemOnItsFirstFrameAndRaisesTheTweenCapacity) {
  ::StackItemGenerator& generator = Make({.gems = 5, .golds = 2});
  // The two pooled gold items are not collected, only the five gems.
  EXPECT_EQ(generator.StackItems().size(), 5u);
  const TweenManager& tweens = engine().System<TweenManager>();
  // Compared as minimums, since a capacity that is already higher is fine.
  EXPECT_GE(tweens.tweenCapacity(), ::StackItemGenerator::kTweenCapacity);
  EXPECT_GE(tweens.sequenceCapacity(), ::StackItemGenerator::kSequenceCapacity);
}

TEST_F(StackItemGenerator, DroppedGemsHopAUnitUpAndSidewaysAndAreThrownForwardOrBack) {
  ::StackItemGenerator& generator = Make({.gems = 10});
  std::vector<StackItem*> gems;
  for (int i = 0; i < 8; ++i) {
    const Vector3 at{3.0f * static_cast<float>(i), 5.0f, 1.0f};  // apart, so that they do not collide
    StackItem* gem = generator.GeneratePickupStackItem(StackItemType::Gem, at);
    ASSERT_NE(gem, nullptr);
    EXPECT_TRUE(gem->gameObject().activeSelf());
    EXPECT_EQ(gem->CurrentItemState(), StackItemState::AvailableForPickup);
    EXPECT_EQ(gem->transform().position(), at);
    gems.push_back(gem);
  }
  StepFrames(1);  // one physics step: the impulse, then one step of gravity
  // By the time the velocity is read, one 0.02 s step of gravity has taken 0.1962 off the upward
  // speed. Adding it back gives the speed at launch.
  const float gravityStep = 9.81f * 0.02f;
  float forwardSpread = 0.0f;
  for (StackItem* gem : gems) {
    const Vector3 v = gem->GetComponent<Rigidbody>()->velocity();
    const float up = v.y + gravityStep;
    // Sideways and upward speed together form a vector of length 1.
    EXPECT_NEAR(std::sqrt(v.x * v.x + up * up), 1.0f, 0.02f);
    // If x² + y² = 1 and x is no larger than y, then y² is at least 0.5, so y is at least about
    // 0.707.
    EXPECT_GE(up, std::sqrt(0.5f) - 0.02f);  // the side share is at most the up share
    EXPECT_LE(std::abs(v.z), 4.0f + 0.02f);
    forwardSpread = std::max(forwardSpread, std::abs(v.z));
  }
  // A single gem may be thrown with almost no forward speed, so only the largest of the eight is
  // checked.
  EXPECT_GT(forwardSpread, 0.5f);
}

TEST_F(StackItemGenerator, AnExhaustedPoolDropsNothing) {
  ::StackItemGenerator& generator = Make({.gems = 3});
  EXPECT_NE(generator.GeneratePickupStackItem(StackItemType::Gem, Vector3::zero), nullptr);
  EXPECT_NE(generator.GeneratePickupStackItem(StackItemType::Gem, Vector3::zero), nullptr);
  EXPECT_NE(generator.GeneratePickupStackItem(StackItemType::Gem, Vector3::zero), nullptr);
  // None of the three gems has gone back to the pool, so the fourth request gets null instead of a
  // gem that is already in play.
  EXPECT_EQ(generator.GeneratePickupStackItem(StackItemType::Gem, Vector3::zero), nullptr);
  EXPECT_EQ(generator.GeneratePickupStackItem(StackItemType::Gold, Vector3::zero), nullptr);
  EXPECT_EQ(generator.GenerateGoldBar(Vector3::zero, 1), nullptr);
}

TEST_F(StackItemGenerator, WithoutAFactoryNothingIsGenerated) {
  ::StackItemGenerator& generator = Make({.gems = 3, .goldBars = 3}, TypeItem::Gem, false);
  // The pools do hold gems and bars here, so the null results come from the missing factory and
  // not from an empty pool.
  EXPECT_EQ(generator.GeneratePickupStackItem(StackItemType::Gem, Vector3::zero), nullptr);
  EXPECT_EQ(generator.GenerateGoldBar(Vector3::zero, 1), nullptr);
  EXPECT_TRUE(generator.StackItems().empty());
}

TEST_F(StackItemGenerator, OnlyLooseActiveGemsCountAsAvailable) {
  ::StackItemGenerator& generator = Make({.gems = 6});
  ::StackController& stack = MakeStack(engine(), {});
  StackItem* first = generator.GeneratePickupStackItem(StackItemType::Gem, Vector3::zero);
  StackItem* second = generator.GeneratePickupStackItem(StackItemType::Gem, Vector3::zero);
  // Two of the six pooled gems are out. The four that are still inactive do not count, so a
  // request for three fails and one for two succeeds.
  EXPECT_FALSE(generator.EvaluateAvailableStackItems(3));
  EXPECT_TRUE(generator.EvaluateAvailableStackItems(2));
  StackItem* third = generator.GeneratePickupStackItem(StackItemType::Gem, Vector3::zero);
  EXPECT_TRUE(generator.EvaluateAvailableStackItems(3));
  // Zero and negative amounts are refused even though three gems are loose.
  EXPECT_FALSE(generator.EvaluateAvailableStackItems(0));
  EXPECT_FALSE(generator.EvaluateAvailableStackItems(-1));

  // Once stacked and picked up, the second gem no longer counts, which leaves two.
  ASSERT_TRUE(stack.TryRegisterStackedItem(second, false, false));
  second->ProcessPickup(false, false);
  EXPECT_FALSE(generator.EvaluateAvailableStackItems(3));
  std::vector<StackItem*> available = generator.GetAvailableStackItems();
  std::vector<StackItem*> expected;
  // The expected list is built in the order of StackItems because comparing vectors also compares
  // order, and the pool need not hand gems out in that order.
  for (const Ref<StackItem>& item : generator.StackItems()) {
    if (item.get() == first || item.get() == third) expected.push_back(item.get());
  }
  EXPECT_EQ(available, expected);
}

TEST_F(StackItemGenerator, LevelWonSweepsEveryActiveGemIntoTheThresherWithoutPopups) {
  ::StackItemGenerator& generator = Make({.gems = 8, .cashPopups = 8, .cashPopupFlight = 30.0f});
  // Popups have a target and a flight of 30 s, so one raised by the sweep would still be active
  // when the pool is counted at the end, about 7 s later.
  thresher->popupTarget = &MakePopupTarget(engine());
  ::StackController& stack = MakeStack(engine(), {.player = true});
  std::vector<StackItem*> gems;
  for (int i = 0; i < 4; ++i) gems.push_back(generator.GeneratePickupStackItem(StackItemType::Gem, {0, 0, 0}));
  // One of the four gems sits on the player's stack, so the sweep has to empty the stack as well
  // as collect the loose gems.
  ASSERT_TRUE(stack.TryRegisterStackedItem(gems[3], false, true));
  gems[3]->ProcessPickup(false, false);
  // Gold earned before the level ends.
  thresher->TryProcessDrop(Vector3::zero, false, false);
  // Two drops make one unit of gold, which is the 1 reported when the level is won.
  thresher->TryProcessDrop(Vector3::zero, false, false);
  // Set after the pickup and the drops, so the counter starts the sweep at exactly 4.
  PlayerPrefsWrapper::SetInt(StackItem::GEM_COUNT_PREFS_KEY, 4);
  std::vector<int32_t> reported;
  EventController::AddListener(ObservedEventType::UnpickedItemsProcessed,
                               Ovek_EventHandler::HandlerType([&reported](const std::any& arg) {
                                 // The pointer form of any_cast gives null for another payload
                                 // type instead of throwing. Such a payload would leave the list
                                 // empty and fail the check below.
                                 if (const auto* gold = std::any_cast<int32_t>(&arg)) reported.push_back(*gold);
                               }));

  EventController::TriggerEvent(ObservedEventType::LevelWon, LevelWonData(true));
  EXPECT_TRUE(logCapture().Contains("Pick Up all items"));
  EXPECT_THAT(reported, ElementsAre(1));  // the swept gems pay only when they land
  EXPECT_TRUE(stack.IsEmpty());
  StepFrames(1);
  // The gems become children of the thresher at the start of their jump, not when they land.
  for (StackItem* gem : gems) EXPECT_EQ(gem->transform().parent(), &thresher->transform());

  StepSeconds(3.2f);  // the shortest sweep jump takes 13.5 transitions of 0.25 s
  // The shortest jump takes 13.5 × 0.25 = 3.375 s and only about 3.2 s have passed, so the gold is
  // still the 1 earned earlier.
  EXPECT_EQ(GameStatsController::Instance().GoldCount(), 1);
  StepSeconds(3.8f);  // the longest takes 19.5, then the sink delay and the sink
  for (StackItem* gem : gems) EXPECT_FALSE(gem->gameObject().activeSelf());
  // The longest jump ends at 19.5 × 0.25 = 4.875 s, which leaves about 2 s for the sink. Four
  // swept gems at two per unit add 2 to the earlier 1.
  EXPECT_EQ(GameStatsController::Instance().GoldCount(), 3);
  EXPECT_EQ(generator.GoldAddedCount(), 3);
  EXPECT_EQ(PlayerPrefsWrapper::GetInt(StackItem::GEM_COUNT_PREFS_KEY), 0);
  EXPECT_EQ(ActiveInPool(*pools, PooledObjectType::CashPopup), 0);
  // The listener refers to the local vector, so it has to be removed before the vector goes out of
  // scope.
  EventController::RemoveAllListener();
}

TEST_F(StackItemGenerator, AGoldThresherSweepsNothing) {
  ::StackItemGenerator& generator = Make({.gems = 4}, TypeItem::Gold);
  StackItem* gem = generator.GeneratePickupStackItem(StackItemType::Gem, {0, 0, 0});
  const Transform* pooledUnder = gem->transform().parent();
  generator.ProcessUnpickedItems();
  // With a gem thresher one frame is enough to reparent the swept gems, so an unchanged parent
  // after two frames means that no sweep began.
  StepFrames(2);
  EXPECT_EQ(gem->transform().parent(), pooledUnder);
  EXPECT_TRUE(gem->gameObject().activeSelf());
}

TEST_F(StackItemGenerator, LevelStartedClearsTheGemsAndTheGoldCount) {
  ::StackItemGenerator& generator = Make({.gems = 4});
  ::StackController& stack = MakeStack(engine(), {});
  StackItem* loose = generator.GeneratePickupStackItem(StackItemType::Gem, Vector3::zero);
  StackItem* carried = generator.GeneratePickupStackItem(StackItemType::Gem, Vector3::zero);
  ASSERT_TRUE(stack.TryRegisterStackedItem(carried, false, false));
  // With one gem per unit a single drop already gives gold, so there is a count above zero for the
  // level start to clear.
  thresher->gemsForGoldUnit = 1.0f;
  thresher->TryProcessDrop(Vector3::zero, false, false);
  ASSERT_EQ(generator.GoldAddedCount(), 1);

  EventController::TriggerEvent(ObservedEventType::LevelStarted);
  EXPECT_EQ(generator.GoldAddedCount(), 0);
  // The gem on the stack is treated like the loose one: switched off and left without a parent.
  for (StackItem* gem : {loose, carried}) {
    EXPECT_FALSE(gem->gameObject().activeSelf());
    EXPECT_EQ(gem->transform().parent(), nullptr);
  }
}

TEST_F(StackItemGenerator, KeepsOnlyAGemStackAsTheCurrentStack) {
  ::StackItemGenerator& generator = Make({});
  ::StackController& stack = MakeStack(engine(), {});
  // The same stack is offered both times, so only the item type decides whether it is kept.
  generator.RegisterItemStackController(StackItemType::Gold, &stack);
  EXPECT_EQ(generator.CurrentStackController(), nullptr);
  generator.RegisterItemStackController(StackItemType::Gem, &stack);
  EXPECT_EQ(generator.CurrentStackController(), &stack);
}

TEST_F(StackItemGenerator, AGoldBarIsPlacedAtItsOffsetDetachedAndUpright) {
  ::StackItemGenerator& generator = Make({.goldBars = 3});
  GameObject& holder = engine().CreateObject("Holder");
  holder.transform().SetPosition({5, 5, 5});
  // All the bars are prepared, so it does not matter which one the pool hands out. Each starts
  // with a parent and a turn that the generator has to undo.
  for (const Ref<GameObject>& pooled : pools->GetAllPooledObjects(static_cast<int32_t>(PooledObjectType::GoldBar))) {
    pooled->GetComponent<GoldBar>()->positionOffset = {0, 0.5f, 0};
    pooled->transform().SetParent(&holder.transform());
    pooled->transform().SetLocalEulerAngles({0, 45, 0});
  }
  GoldBar* bar = generator.GenerateGoldBar({1, 2, 3}, 4);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->transform().parent(), nullptr);
  // The offset is added to the requested point: (1, 2, 3) + (0, 0.5, 0). The holder at (5, 5, 5)
  // must not shift the result.
  EXPECT_EQ(bar->transform().position(), Vector3(1, 2.5f, 3));
  EXPECT_EQ(bar->transform().localRotation(), Quaternion::identity);
  EXPECT_EQ(bar->rewardValue, 4);
}

}  // namespace suite
