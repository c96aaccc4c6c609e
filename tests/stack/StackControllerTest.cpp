/*
 * Checks the stack's slot layout, its capacity, how items enter and leave, and what it announces.
 * Make builds a stack and records its count announcements; Items supplies loose gems. Registration
 * updates the list and the count at once, while the flight into the slot needs simulated time, so
 * tests of positions step the clock first. Retrieval depends on a cursor kept between calls, which
 * makes the order of requests part of the expected result. Level events switch acceptance off and
 * on.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/services/Haptics.h"
#include "game/framework/events/EventController.h"
#include "game/framework/events/EventPayloads.h"
#include "game/stack/StackItemGenerator.h"
#include "tests/stack/StackScene.h"
#include "tests/support/EngineTest.h"

using namespace stack_test;
using Ovek_Framework::Events::EventController;
using Ovek_Framework::Events::ObservedEventType;
using ::testing::ElementsAre;
using ::testing::Pair;

namespace {
// Compares axis by axis, so a failure names the axis. Positions reached by animation are not
// exact, hence the tolerance.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}
}  // namespace

// The fixture shares the game class's name, so it lives in a namespace of its own.
namespace suite {

class StackController : public EngineTest {
 protected:
  ::StackController& Make(const StackSetup& setup = {}) {
    ::StackController& stack = MakeStack(engine(), setup);
    // Subscribed after the stack is built, so announcements made during its creation would not be
    // seen. Stacks made in the same test share one record.
    stack.OnStackItemCountChanged.Subscribe([this](int32_t current, int32_t max) { counts.emplace_back(current, max); });
    return stack;
  }
  std::vector<StackItem*> Items(int gems) {
    std::vector<StackItem*> items;
    for (int i = 0; i < gems; ++i) items.push_back(&MakeItem(engine(), false));
    return items;
  }

  // Pairs of count and maximum in the order announced. Tests clear it after their setup to look at
  // later steps alone.
  std::vector<std::pair<int32_t, int32_t>> counts;
};

TEST_F(StackController, SlotsFillBasesInOrderAndStackLayersAlongForward) {
  ::StackController& stack = Make({.gemBases = 3, .goldBases = 2, .height = 2, .layerSpacing = 0.5f});
  const std::vector<Vector3>& slots = stack.StackPositions();
  ASSERT_EQ(slots.size(), 6u);
  // Bases vary fastest: slot 4 is base 4 % 3 = 1 in layer 4 / 3 = 1, so it lies 0.5 along z from
  // base 1. Layers grow along forward, not up.
  for (size_t k = 0; k < slots.size(); ++k) {
    SCOPED_TRACE(k);
    const Vector3 base = GemBase(static_cast<int>(k % 3));
    ExpectNear(slots[k], base + Vector3(0.0f, 0.0f, 0.5f * static_cast<float>(k / 3)));
  }
  ASSERT_EQ(stack.StackGoldPositions().size(), 4u);
  // Two gold bases by two layers give four gold slots, and the last is base 1 in layer 1.
  ExpectNear(stack.StackGoldPositions()[3], GoldBase(1) + Vector3(0.0f, 0.0f, 0.5f));
}

TEST_F(StackController, CapacityIsTwoBelowTheSlotCount) {
  struct Case {
    int bases;
    int32_t height;
    size_t slots;
    int32_t capacity;
  };
  // Capacity is bases * height - 2, for example 2 * 3 - 2 = 4. A height of zero or less and a lack
  // of bases give no slots, and the capacity then becomes -2; it is not clamped at 0.
  const Case cases[] = {{2, 3, 6, 4}, {1, 3, 3, 1}, {2, 1, 2, 0}, {2, 0, 0, -2}, {2, -1, 0, -2}, {0, 3, 0, -2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bases << " bases, height " << c.height);
    ::StackController& stack = Make({.gemBases = c.bases, .height = c.height});
    EXPECT_EQ(stack.StackPositions().size(), c.slots);
    EXPECT_EQ(stack.Capacity(), c.capacity);
    StackItem& gem = MakeItem(engine(), false);
    // A capacity of 0 or below refuses the very first gem.
    EXPECT_EQ(stack.TryRegisterStackedItem(&gem, false, false), c.capacity > 0);
  }
}

TEST_F(StackController, GemsAreAcceptedUpToCapacityAndEachCountIsAnnounced) {
  ::StackController& stack = Make();
  std::vector<StackItem*> gems = Items(5);
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(stack.IsFull());
    EXPECT_TRUE(stack.TryRegisterStackedItem(gems[i], false, false)) << i;
  }
  EXPECT_TRUE(stack.IsFull());
  EXPECT_FALSE(stack.TryRegisterStackedItem(gems[4], false, false));
  // Four entries for five attempts: a refusal announces nothing.
  EXPECT_THAT(counts, ElementsAre(Pair(1, 4), Pair(2, 4), Pair(3, 4), Pair(4, 4)));

  // The refused gem is left as it was: loose, in the world, available.
  EXPECT_EQ(gems[4]->transform().parent(), nullptr);
  EXPECT_EQ(gems[4]->CurrentItemState(), StackItemState::AvailableForPickup);
  EXPECT_EQ(stack.Count(), 4);
}

TEST_F(StackController, RegistrationLogsItsLinesUnlessTheStackStoppedAccepting) {
  ::StackController& stack = Make();
  StackItem& gold = MakeItem(engine(), true);
  ASSERT_TRUE(stack.TryRegisterStackedItem(&gold, false, false));
  EXPECT_TRUE(logCapture().Contains("start reg"));
  EXPECT_TRUE(logCapture().Contains("is gold"));
  // Both lines are written at error level although the registration succeeded, so a test that
  // counts errors has to allow for them.
  EXPECT_EQ(logCapture().Count(LogLevel::Error), 2u);

  logCapture().Clear();
  EventController::TriggerEvent(ObservedEventType::LevelWon, LevelWonData(true));
  StackItem& gem = MakeItem(engine(), false);
  EXPECT_FALSE(stack.TryRegisterStackedItem(&gem, false, false));
  // The check for acceptance comes before the logging, so a refused item leaves no line.
  EXPECT_EQ(logCapture().Count(LogLevel::Error), 0u);
}

TEST_F(StackController, ItemsFlyIntoTheirSlotTakingTheStackRotationAndScale) {
  ::StackController& stack = Make({.grabDuration = 0.5f, .rotation = {0, 90, 0}, .scaleFactor = 0.5f});
  std::vector<StackItem*> gems = Items(3);
  // The third gem starts at double size to show that the factor multiplies an item's own scale: 1
  // * 0.5 = 0.5 and 2 * 0.5 = 1.
  gems[2]->transform().SetLocalScale({2, 2, 2});
  for (StackItem* gem : gems) ASSERT_TRUE(stack.TryRegisterStackedItem(gem, false, false));
  // Without the hop the item joins the stack in the same call.
  EXPECT_EQ(gems[2]->transform().parent(), stack.stackItemParent.get());

  // Slightly longer than the grab duration of 0.5 s, so the flights have ended.
  StepSeconds(0.6f);
  for (size_t k = 0; k < gems.size(); ++k) {
    SCOPED_TRACE(k);
    ExpectNear(gems[k]->transform().localPosition(), stack.StackPositions()[k]);
    // Angles pass through a rotation and back, so they get a wider tolerance than positions.
    ExpectNear(gems[k]->transform().localEulerAngles(), {0, 90, 0}, 1e-2f);
  }
  ExpectNear(gems[0]->transform().localScale(), {0.5f, 0.5f, 0.5f});
  ExpectNear(gems[2]->transform().localScale(), {1, 1, 1});
}

TEST_F(StackController, AHopDelaysTheSlotMoveByAFractionOfASecond) {
  ::StackController& stack = Make();
  StackItem& gem = MakeItem(engine(), false, {3, 0, 0});
  // The second argument asks for the hop. The item is accepted at once but joins the stack's
  // parent only when the hop ends, between 0.1 and 0.2 s later.
  ASSERT_TRUE(stack.TryRegisterStackedItem(&gem, true, false));
  EXPECT_EQ(gem.transform().parent(), nullptr);
  StepSeconds(0.1f);
  EXPECT_EQ(gem.transform().parent(), nullptr);
  EXPECT_GT(gem.transform().position().y, 0.0f);  // hopping
  StepSeconds(0.1f);
  EXPECT_EQ(gem.transform().parent(), stack.stackItemParent.get());
  StepSeconds(1.0f);
  ExpectNear(gem.transform().localPosition(), stack.StackPositions()[0]);
}

TEST_F(StackController, AnInstantRegistrationArrivesWithinAFrame) {
  ::StackController& stack = Make({.grabDuration = 5.0f});
  StackItem& gem = MakeItem(engine(), false, {3, 0, 0});
  ASSERT_TRUE(stack.TryRegisterStackedItem(&gem, false, true));
  StepFrames(2);
  ExpectNear(gem.transform().localPosition(), stack.StackPositions()[0]);
}

TEST_F(StackController, GoldItemsShareTheFirstGoldSlotAndTakeGemPlaces) {
  ::StackController& stack = Make();  // 6 gem slots, 3 gold slots
  StackItem& gold1 = MakeItem(engine(), true);
  StackItem& gold2 = MakeItem(engine(), true);
  ASSERT_TRUE(stack.TryRegisterStackedItem(&gold1, false, false));
  ASSERT_TRUE(stack.TryRegisterStackedItem(&gold2, false, false));
  std::vector<StackItem*> gems = Items(3);
  EXPECT_TRUE(stack.TryRegisterStackedItem(gems[0], false, false));
  EXPECT_TRUE(stack.TryRegisterStackedItem(gems[1], false, false));
  EXPECT_TRUE(stack.IsFull());
  EXPECT_FALSE(stack.TryRegisterStackedItem(gems[2], false, false));
  // For gold the announced maximum is the number of gold slots, 3; for gems it is the capacity, 4.
  // The count covers both kinds in either case.
  EXPECT_THAT(counts, ElementsAre(Pair(1, 3), Pair(2, 3), Pair(3, 4), Pair(4, 4)));

  StepSeconds(0.6f);
  ExpectNear(gold1.transform().localPosition(), stack.StackGoldPositions()[0]);
  ExpectNear(gold2.transform().localPosition(), stack.StackGoldPositions()[0]);
  // A gem's slot index is the number of items already in the stack, gold included. With two gold
  // items below, the gems land in slots 2 and 3, and slots 0 and 1 stay empty.
  ExpectNear(gems[0]->transform().localPosition(), stack.StackPositions()[2]);
  ExpectNear(gems[1]->transform().localPosition(), stack.StackPositions()[3]);
}

TEST_F(StackController, GoldIsAcceptedPastCapacityButNeedsAGoldSlot) {
  ::StackController& stack = Make({.gemBases = 1, .goldBases = 1, .height = 3});  // capacity 1
  // Gold skips the capacity check, so all three go into a stack with a capacity of 1.
  for (int i = 0; i < 3; ++i) {
    StackItem& gold = MakeItem(engine(), true);
    EXPECT_TRUE(stack.TryRegisterStackedItem(&gold, false, false));
  }
  EXPECT_EQ(stack.Count(), 3);
  // IsFull tests for equality, so it turns false again once gold takes the count from 1 to 2 and
  // beyond.
  EXPECT_FALSE(stack.IsFull());  // above capacity is not full

  ::StackController& noGold = Make({.goldBases = 0});
  StackItem& gold = MakeItem(engine(), true);
  EXPECT_FALSE(noGold.TryRegisterStackedItem(&gold, false, false));
  EXPECT_TRUE(noGold.IsEmpty());
  EXPECT_EQ(gold.transform().parent(), nullptr);
}

TEST_F(StackController, AnItemIsRegisteredOnceAndNoneIsRefused) {
  ::StackController& stack = Make();
  // Gold is not limited by capacity, so the second refusal can only come from the item being in
  // the stack already.
  StackItem& gold = MakeItem(engine(), true);
  EXPECT_TRUE(stack.TryRegisterStackedItem(&gold, false, false));
  EXPECT_FALSE(stack.TryRegisterStackedItem(&gold, false, false));
  EXPECT_FALSE(stack.TryRegisterStackedItem(nullptr, false, false));
  EXPECT_EQ(stack.Count(), 1);
}

TEST_F(StackController, SetStackHeightRebuildsOnlyTheGemSlots) {
  ::StackController& stack = Make();
  StackItem& gem = MakeItem(engine(), false);
  ASSERT_TRUE(stack.TryRegisterStackedItem(&gem, false, false));
  counts.clear();
  stack.SetStackHeight(5);
  // Two bases by five layers make 10 slots and a capacity of 8. The three gold slots keep their
  // old layout, and the new maximum is announced with the unchanged count.
  EXPECT_EQ(stack.StackPositions().size(), 10u);
  EXPECT_EQ(stack.Capacity(), 8);
  EXPECT_EQ(stack.StackGoldPositions().size(), 3u);
  EXPECT_THAT(counts, ElementsAre(Pair(1, 8)));
}

TEST_F(StackController, TheFirstFrameAnnouncesTheCount) {
  Make();
  EXPECT_TRUE(counts.empty());
  StepFrames(1);
  // The first frame announces even an empty stack, so listeners that subscribe after its creation
  // learn the starting values.
  EXPECT_THAT(counts, ElementsAre(Pair(0, 4)));
}

// The stack holds, from the bottom, gem, gem, gold, and a gem thresher asks four times.
TEST_F(StackController, RetrievalWalksDownPastItemsOfTheOtherKind) {
  ::StackController& stack = Make();
  ThresherController& thresher = MakeThresher(engine(), TypeItem::Gem);
  StackItem& bottom = MakeItem(engine(), false);
  StackItem& middle = MakeItem(engine(), false);
  StackItem& gold = MakeItem(engine(), true);
  for (StackItem* item : {&bottom, &middle, &gold}) ASSERT_TRUE(stack.TryRegisterStackedItem(item, false, false));
  int retrieved = 0;
  stack.OnStackItemRetrieved.Subscribe([&retrieved] { ++retrieved; });
  counts.clear();

  struct Step {
    bool ok;
    StackItem* item;
    int32_t cursorAfter;
    int32_t countAfter;
  };
  // The gold on top is refused, and the next request gets the gem below it. With the cursor down
  // at 1 the third request starts from the top again and meets the gold a second time, so the last
  // gem comes out at the fourth.
  const Step steps[] = {{false, &gold, 2, 3}, {true, &middle, 1, 2}, {false, &gold, 2, 2}, {true, &bottom, 1, 1}};
  for (const Step& step : steps) {
    StackItem* item = nullptr;
    bool isPlayer = true;
    EXPECT_EQ(stack.TryRetrieveStackedItem(item, isPlayer, &thresher), step.ok);
    // A refused request still fills in the item it looked at. Callers must go by the return value,
    // not by the pointer.
    EXPECT_EQ(item, step.item);
    EXPECT_FALSE(isPlayer);
    EXPECT_EQ(stack.RetrievalIndex(), step.cursorAfter);
    EXPECT_EQ(stack.Count(), step.countAfter);
  }
  EXPECT_EQ(retrieved, 2);
  // The two refusals raise neither event.
  EXPECT_THAT(counts, ElementsAre(Pair(2, 4), Pair(1, 4)));
  // Handed-out items are not hidden or detached: the thresher moves them.
  EXPECT_TRUE(middle.gameObject().activeSelf());
  EXPECT_EQ(middle.transform().parent(), stack.stackItemParent.get());
  // The haptic pulse belongs to the player's stack; this one was built without the player setting.
  EXPECT_EQ(engine().haptics().lightImpactCount(), 0);
}

TEST_F(StackController, TheCursorStartsOverFromTheTopAfterTheBottom) {
  ::StackController& stack = Make();
  ThresherController& thresher = MakeThresher(engine(), TypeItem::Gold);
  std::vector<StackItem*> gems = Items(2);
  for (StackItem* gem : gems) ASSERT_TRUE(stack.TryRegisterStackedItem(gem, false, false));
  StackItem* item = nullptr;
  bool isPlayer = false;
  // No gem suits the gold thresher, so the cursor moves without removing anything: 2, then 1, then
  // back to 2 instead of running below the bottom.
  const int32_t expected[] = {2, 1, 2};
  for (int32_t cursor : expected) {
    EXPECT_FALSE(stack.TryRetrieveStackedItem(item, isPlayer, &thresher));
    EXPECT_EQ(stack.RetrievalIndex(), cursor);
  }
}

TEST_F(StackController, RetrievalFromAnEmptyStackOrWithoutAThresherGivesNothing) {
  ::StackController& stack = Make();
  ThresherController& thresher = MakeThresher(engine());
  // Both outputs start with the opposite of the expected values, which shows that a failed call
  // overwrites them.
  StackItem* item = &MakeItem(engine(), false);
  bool isPlayer = true;
  EXPECT_FALSE(stack.TryRetrieveStackedItem(item, isPlayer, &thresher));
  EXPECT_EQ(item, nullptr);
  EXPECT_FALSE(isPlayer);

  StackItem& gem = MakeItem(engine(), false);
  ASSERT_TRUE(stack.TryRegisterStackedItem(&gem, false, false));
  EXPECT_FALSE(stack.TryRetrieveStackedItem(item, isPlayer, nullptr));
  EXPECT_EQ(stack.Count(), 1);
}

TEST_F(StackController, APlayerStackPulsesOncePerItemHandedOut) {
  ::StackController& stack = Make({.player = true});
  ThresherController& thresher = MakeThresher(engine());
  std::vector<StackItem*> gems = Items(3);
  for (StackItem* gem : gems) ASSERT_TRUE(stack.TryRegisterStackedItem(gem, false, false));
  StackItem* item = nullptr;
  bool isPlayer = false;
  ASSERT_TRUE(stack.TryRetrieveStackedItem(item, isPlayer, &thresher));
  ASSERT_TRUE(stack.TryRetrieveStackedItem(item, isPlayer, &thresher));
  EXPECT_TRUE(isPlayer);
  // Two of the three gems were handed out; loading them gave no pulse.
  EXPECT_EQ(engine().haptics().lightImpactCount(), 2);
}

TEST_F(StackController, RetrieveStackItemHidesAndReturnsTheTopItem) {
  ::StackController& stack = Make();
  EXPECT_EQ(stack.RetrieveStackItem(), nullptr);
  std::vector<StackItem*> gems = Items(2);
  for (StackItem* gem : gems) ASSERT_TRUE(stack.TryRegisterStackedItem(gem, false, false));
  counts.clear();
  // Takes from the top without asking a thresher, and unlike TryRetrieveStackedItem it hides the
  // item it returns.
  EXPECT_EQ(stack.RetrieveStackItem(), gems[1]);
  EXPECT_FALSE(gems[1]->gameObject().activeSelf());
  EXPECT_THAT(counts, ElementsAre(Pair(1, 4)));
}

TEST_F(StackController, DisposingDetachesAndHidesEverythingSilently) {
  ::StackController& stack = Make();
  // An empty stack has nothing to dispose of and reports false.
  EXPECT_FALSE(stack.TryDisposeStackItems(Vector3::zero));
  std::vector<StackItem*> gems = Items(2);
  for (StackItem* gem : gems) ASSERT_TRUE(stack.TryRegisterStackedItem(gem, false, false));
  counts.clear();
  EXPECT_TRUE(stack.TryDisposeStackItems({5, 5, 5}));
  EXPECT_TRUE(stack.IsEmpty());
  // Unlike the retrievals, disposing empties the list without an announcement, so a listener still
  // holds the old count.
  EXPECT_TRUE(counts.empty());
  for (StackItem* gem : gems) {
    EXPECT_EQ(gem->transform().parent(), nullptr);
    EXPECT_FALSE(gem->gameObject().activeSelf());
  }
}

TEST_F(StackController, LevelWonEmptiesTheListAndStopsAcceptingUntilLevelStarted) {
  ::StackController& stack = Make();
  std::vector<StackItem*> gems = Items(3);
  ASSERT_TRUE(stack.TryRegisterStackedItem(gems[0], false, false));
  ASSERT_TRUE(stack.TryRegisterStackedItem(gems[1], false, false));
  counts.clear();

  // The win clears the list but leaves the objects alone. They remain children of the stack
  // without being counted, and nothing here hides them.
  EventController::TriggerEvent(ObservedEventType::LevelWon, LevelWonData(true));
  EXPECT_TRUE(stack.IsEmpty());
  EXPECT_FALSE(stack.IsAcceptingItems());
  EXPECT_THAT(counts, ElementsAre(Pair(0, 4)));
  // The former items stay on the vehicle, visible.
  EXPECT_TRUE(gems[0]->gameObject().activeSelf());
  EXPECT_EQ(gems[0]->transform().parent(), stack.stackItemParent.get());
  EXPECT_FALSE(stack.TryRegisterStackedItem(gems[2], false, false));

  // Starting a level only turns acceptance back on; that is enough for the gem refused above to be
  // taken now.
  EventController::TriggerEvent(ObservedEventType::LevelStarted);
  EXPECT_TRUE(stack.TryRegisterStackedItem(gems[2], false, false));
}

TEST_F(StackController, DisablingTheStackHidesItsItemsAndKeepsTheList) {
  ::StackController& stack = Make();
  std::vector<StackItem*> gems = Items(2);
  for (StackItem* gem : gems) ASSERT_TRUE(stack.TryRegisterStackedItem(gem, false, false));
  stack.SetEnabled(false);
  EXPECT_FALSE(gems[0]->gameObject().activeSelf());
  EXPECT_FALSE(gems[1]->gameObject().activeSelf());
  // The items are hidden but not released, so the count still includes them.
  EXPECT_EQ(stack.Count(), 2);
}

TEST_F(StackController, AnItemDestroyedWhileStackedIsForgottenAndTheCountAnnounced) {
  ::StackController& stack = Make();
  ThresherController& thresher = MakeThresher(engine());
  std::vector<StackItem*> gems = Items(2);
  for (StackItem* gem : gems) ASSERT_TRUE(stack.TryRegisterStackedItem(gem, false, false));
  Destroy(&gems[1]->gameObject());
  // The frame completes the destruction and also brings the first-frame announcement, which is why
  // the record is cleared only afterwards.
  StepFrames(1);
  counts.clear();

  StackItem* item = nullptr;
  bool isPlayer = false;
  ASSERT_TRUE(stack.TryRetrieveStackedItem(item, isPlayer, &thresher));
  EXPECT_EQ(item, gems[0]);
  // The request first drops the destroyed entry and announces 1, then hands out the remaining gem
  // and announces 0.
  EXPECT_THAT(counts, ElementsAre(Pair(1, 4), Pair(0, 4)));
}

TEST_F(StackController, OnlyGemStacksBecomeTheGeneratorsCurrentStack) {
  ::StackController& gold = Make({.type = StackItemType::Gold});
  ::StackController& gem = Make();
  // The gold stack registers first, while there is no current stack, so the null below shows that
  // it was passed over and not merely replaced.
  gold.RegisterStackController();
  EXPECT_EQ(StackItemGenerator::Instance().CurrentStackController(), nullptr);
  gem.RegisterStackController();
  EXPECT_EQ(StackItemGenerator::Instance().CurrentStackController(), &gem);
}

}  // namespace suite
