/*
 * Drives a thresher with direct drops and with whole item jumps, then checks what comes out: the
 * payout event, the gold total, the saved gem counter and the cash popups. Make builds a thresher
 * and records the payouts it announces in one list, so a test can compare them with the gold held.
 * The effects of a direct drop are checked at once, while popups in flight, landings and sinking
 * need the engine to be stepped first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/economy/GameStatsController.h"
#include "game/economy/GoldCurrency.h"
#include "game/framework/tools/PlayerPrefsWrapper.h"
#include "tests/stack/StackScene.h"
#include "tests/support/EngineTest.h"

using namespace stack_test;
using Ovek_Framework::Tools::PlayerPrefsWrapper;
using ::testing::ElementsAre;

namespace {
int SavedGems() { return PlayerPrefsWrapper::GetInt(StackItem::GEM_COUNT_PREFS_KEY); }
int Gold() { return GameStatsController::Instance().GoldCount(); }
}  // namespace

namespace suite {

// The fixture shares its name with the component, which is why it sits in its own namespace.
// Inside the tests the plain name means the fixture, so the component has to be written with a
// leading ::.
class ThresherController : public EngineTest {
 protected:
  ::ThresherController& Make(TypeItem kind = TypeItem::Gem) {
    ::ThresherController& thresher = MakeThresher(engine(), kind);
    // The lambda writes into the fixture, so the engine must end before the list does; EngineTest
    // sees to that in TearDown. Threshers made in the same test share the one list.
    thresher.OnItemProcessed.Subscribe([this](int32_t amount) { payouts.push_back(amount); });
    return thresher;
  }
  std::vector<int32_t> payouts;
};

TEST_F(ThresherController, GemDropsPayEveryUnit) {
  struct Case {
    float gemsForGoldUnit;
    std::vector<bool> paid;  // per drop
  };
  // At 2.5 gems a unit, drops three and six pay. If the half gem left over from drop three were
  // credited, drop five would pay already. A unit of zero or below makes each drop pay.
  const Case cases[] = {
      {2.0f, {false, true, false, true, false, true, false, true}},
      {2.5f, {false, false, true, false, false, true}},
      {1.0f, {true, true, true}},
      {0.0f, {true, true, true}},
      {-1.0f, {true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gemsForGoldUnit);
    ::ThresherController& thresher = Make();
    thresher.gemsForGoldUnit = c.gemsForGoldUnit;
    thresher.depositReward = 3;
    // The cases run in one engine without a restart, so the expected total counts from whatever
    // gold the earlier cases left.
    const int goldBefore = Gold();
    int expectedGold = goldBefore;
    std::vector<bool> paid;
    for (size_t drop = 0; drop < c.paid.size(); ++drop) {
      paid.push_back(thresher.TryProcessDrop(Vector3::zero, false, false));
      if (paid.back()) expectedGold += 3;
      EXPECT_EQ(Gold(), expectedGold);
    }
    EXPECT_EQ(paid, c.paid);
  }
}

TEST_F(ThresherController, SevenGemsPayThreeTimesAndThePartialUnitCarriesOver) {
  ::ThresherController& thresher = Make();
  // The default settings apply here: two gems a unit and one gold a payout. Drops two, four and
  // six pay, the seventh stays as a count of one, and the eighth completes the fourth unit.
  for (int i = 0; i < 7; ++i) thresher.TryProcessDrop(Vector3::zero, false, false);
  EXPECT_THAT(payouts, ElementsAre(1, 1, 1));
  EXPECT_EQ(Gold(), 3);
  EXPECT_FLOAT_EQ(thresher.AcceptedGemCount(), 1.0f);
  EXPECT_TRUE(thresher.TryProcessDrop(Vector3::zero, false, false));
  EXPECT_EQ(Gold(), 4);
}

TEST_F(ThresherController, EveryGemDropLowersTheSavedGemCounterDownToZero) {
  ::ThresherController& thresher = Make();
  PlayerPrefsWrapper::SetInt(StackItem::GEM_COUNT_PREFS_KEY, 2);
  // The first drop completes no unit and pays nothing, yet it lowers the counter. The third finds
  // it at zero and must not take it negative.
  const int expected[] = {1, 0, 0};
  for (int count : expected) {
    thresher.TryProcessDrop(Vector3::zero, false, false);
    EXPECT_EQ(SavedGems(), count);
  }
}

TEST_F(ThresherController, GoldItemsPayTheirOwnRewardAndLowerTheGoldItemCounter) {
  auto& goldItems = engine().CreateObject("GoldItems").AddComponent<GoldCurrency>();
  goldItems.Add(1, false);
  ::ThresherController& thresher = Make(TypeItem::Gold);
  thresher.depositRewardGold = 5;
  thresher.gemsForGoldUnit = 4.0f;  // not the unit of gold
  PlayerPrefsWrapper::SetInt(StackItem::GEM_COUNT_PREFS_KEY, 3);

  EXPECT_TRUE(thresher.TryProcessDrop(Vector3::zero, false, true));
  // One gold item was counted but two are dropped: the second still pays its 5 although the
  // counter is already at zero.
  EXPECT_TRUE(thresher.TryProcessDrop(Vector3::zero, false, true));
  EXPECT_THAT(payouts, ElementsAre(5, 5));
  EXPECT_EQ(goldItems.Value(), 0);  // floored at zero
  EXPECT_EQ(PlayerPrefsWrapper::GetInt(GoldCurrency::PREFS_KEY), 0);
  EXPECT_EQ(SavedGems(), 3);
}

TEST_F(ThresherController, APayoutPastTheGoldLimitIsRefusedAndNotAnnounced) {
  // With the gold total at the largest int32 value, a payout of even one would overflow.
  ASSERT_TRUE(GameStatsController::Instance().TryChangeGoldCount(std::numeric_limits<int32_t>::max()));
  PoolController& pools = MakePools(engine(), {.cashPopups = 4});
  ::ThresherController& thresher = Make();
  thresher.gemsForGoldUnit = 1.0f;
  thresher.popupTarget = &MakePopupTarget(engine());
  EXPECT_FALSE(thresher.TryProcessDrop(Vector3::zero, true, false));
  EXPECT_TRUE(payouts.empty());
  EXPECT_EQ(Gold(), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(ActiveInPool(pools, PooledObjectType::CashPopup), 0);
  // The refused gem is not kept as credit towards a later unit.
  EXPECT_FLOAT_EQ(thresher.AcceptedGemCount(), 0.0f);
}

TEST_F(ThresherController, PopupsFlyOnlyWhenAskedForOnePerGemPayoutAndTenPerGoldItem) {
  // A flight of 30 seconds outlasts the test, so launched popups stay active and the active count
  // equals the number launched. Twelve objects leave one spare beyond the eleven expected, so an
  // extra launch would show.
  PoolController& pools = MakePools(engine(), {.cashPopups = 12, .cashPopupFlight = 30.0f});
  ::ThresherController& gems = Make();
  gems.gemsForGoldUnit = 1.0f;
  gems.popupTarget = &MakePopupTarget(engine());
  gems.TryProcessDrop(Vector3::zero, false, false);
  EXPECT_EQ(ActiveInPool(pools, PooledObjectType::CashPopup), 0);
  gems.TryProcessDrop(Vector3::zero, true, false);
  EXPECT_EQ(ActiveInPool(pools, PooledObjectType::CashPopup), 1);

  ::ThresherController& gold = Make(TypeItem::Gold);
  gold.popupTarget = gems.popupTarget;
  gold.TryProcessDrop(Vector3::zero, true, true);
  // Leaves out the gem payout's popup, which is still in flight.
  auto goldPopups = [&pools] { return ActiveInPool(pools, PooledObjectType::CashPopup) - 1; };
  EXPECT_EQ(goldPopups(), 1);
  StepSeconds(0.55f);
  // The ten popups are spread over time: one at once, about six by 0.55 s, all ten by 1.2 s. The
  // tolerance of one allows for a launch falling just before or after the frame checked.
  EXPECT_NEAR(goldPopups(), 6, 1);
  StepSeconds(0.65f);
  EXPECT_EQ(goldPopups(), 10);
  StepSeconds(1.0f);
  EXPECT_EQ(goldPopups(), 10);
}

TEST_F(ThresherController, PayoutsGoOnWhenThePopupPoolIsExhausted) {
  struct Case {
    const char* name;
    int cashPopups;
  };
  // A count of -1 skips MakePools, so that case has no pool controller in the scene.
  const Case cases[] = {{"no pool object", 0}, {"a pool of one", 1}, {"no pool at all", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new engine drops the previous case's pool. The payout list belongs to the fixture and
    // survives the restart, so it is cleared separately.
    Restart();
    if (c.cashPopups >= 0) MakePools(engine(), {.cashPopups = c.cashPopups});
    payouts.clear();
    ::ThresherController& thresher = Make();
    thresher.gemsForGoldUnit = 1.0f;
    EXPECT_TRUE(thresher.TryProcessDrop(Vector3::zero, true, false));
    thresher.Test();
    ::ThresherController& gold = Make(TypeItem::Gold);
    EXPECT_TRUE(gold.TryProcessDrop(Vector3::zero, true, true));
    // Long enough for the whole series of ten popups a gold item asks for, so the later launches
    // meet the empty pool too. The list then holds one gem and one gold payout, and the call to
    // Test has added none.
    StepSeconds(1.2f);
    EXPECT_THAT(payouts, ElementsAre(1, 1));
  }
}

TEST_F(ThresherController, AnAcceptedItemJumpsInCountsOnLandingAndSinksAway) {
  ::ThresherController& thresher = Make();
  thresher.gemsForGoldUnit = 1.0f;
  thresher.thresherTransitionData.sinkDepth = {0, -2, 0};
  StackItem& gem = MakeItem(engine(), false, {0, 0, 0});
  thresher.AcceptItem(&gem, false, 1.0f, 1.0f);

  StepFrames(1);
  EXPECT_EQ(gem.transform().parent(), &thresher.transform());
  // With the first frame this makes 0.22 s, just before the landing; the next 0.1 s carries the
  // gem past it. The payout belongs to the landing, not to the call that accepts the item.
  StepSeconds(0.2f);
  EXPECT_TRUE(payouts.empty());  // still in the air
  StepSeconds(0.1f);
  EXPECT_THAT(payouts, ElementsAre(1));
  const Bounds landing = thresher.thresherSurfaceBounds->bounds();
  const Vector3 landed = gem.transform().position();
  EXPECT_TRUE(landing.Contains(landed));

  StepSeconds(1.2f);  // sink delay and sink
  EXPECT_FALSE(gem.gameObject().activeSelf());
  // The item is detached once it has sunk, so it no longer hangs under the thresher.
  EXPECT_EQ(gem.transform().parent(), nullptr);
  EXPECT_NEAR(gem.transform().position().y, landed.y - 2.0f, 1e-3f);
}

TEST_F(ThresherController, AnItemOfTheOtherKindIsIgnored) {
  ::ThresherController& thresher = Make(TypeItem::Gold);
  StackItem& gem = MakeItem(engine(), false, {1, 2, 3});
  thresher.AcceptItem(&gem, true, 1.0f, 1.0f);
  thresher.AcceptItem(nullptr, true, 1.0f, 1.0f);
  // Longer than the jump, delay and sink of an accepted item, so a wrongly accepted gem would have
  // moved, paid and vanished by now.
  StepSeconds(2.0f);
  EXPECT_EQ(gem.transform().parent(), nullptr);
  EXPECT_EQ(gem.transform().position(), Vector3(1, 2, 3));
  EXPECT_TRUE(gem.gameObject().activeSelf());
  EXPECT_TRUE(payouts.empty());
}

TEST_F(ThresherController, WithoutALandingAreaItemsLandOnTheThresher) {
  ::ThresherController& thresher = Make();
  thresher.thresherSurfaceBounds = nullptr;
  // The thresher stands at (10, 0, 0) and its box one metre higher, so the two destinations cannot
  // be confused.
  EXPECT_EQ(thresher.GetJumpDestination(), thresher.transform().position());
}

}  // namespace suite
