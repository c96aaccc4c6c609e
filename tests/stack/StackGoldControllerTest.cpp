/*
 * Checks that gold and gem counts saved in the preferences come back as items on the player's car.
 * The counts must be in place before the car is built, because the restore component reads them
 * after a short delay and then fills the stack, gold before gems. The tests therefore step time
 * first and afterwards compare the stack, the loose items, the preferences and the log.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "game/economy/GoldCurrency.h"
#include "game/framework/tools/PlayerPrefsWrapper.h"
#include "game/stack/StackGoldController.h"
#include "tests/stack/StackScene.h"
#include "tests/support/EngineTest.h"

using namespace stack_test;
using Ovek_Framework::Tools::PlayerPrefsWrapper;

namespace suite {

// The player's car (capacity 4, 3 gold slots) with the restore component on a child at (0, 0, 3).
class StackGoldController : public EngineTest {
 protected:
  ::StackController& MakeCar() {
    return MakeStack(engine(), {.player = true}, "PlayerCar", [this](GameObject& car) {
      GameObject& restorer = car.engine().CreateObject("Restore", &car.transform());
      restorer.transform().SetLocalPosition({0, 0, 3});
      restore = &restorer.AddComponent<::StackGoldController>();
      restore->_goldStackItem = GoldPrefab();
      restore->_gemStackItem = GemPrefab();
    });
  }
  void Save(int gold, int gems) {
    PlayerPrefsWrapper::SetInt(GoldCurrency::PREFS_KEY, gold);
    PlayerPrefsWrapper::SetInt(StackItem::GEM_COUNT_PREFS_KEY, gems);
  }
  // Items in the scene that are not in the stack.
  std::vector<StackItem*> Loose(const ::StackController& stack) {
    // Membership is decided by address. With seven items in the scene and four held by the stack,
    // the three others are returned.
    std::vector<StackItem*> loose;
    for (StackItem* item : engine().FindObjectsOfType<StackItem>()) {
      bool stacked = false;
      for (const Ref<StackItem>& held : stack.GetStackItems()) stacked = stacked || held.get() == item;
      if (!stacked) loose.push_back(item);
    }
    return loose;
  }

  ::StackGoldController* restore = nullptr;
};

TEST_F(StackGoldController, RebuildsTheSavedGoldFirstThenTheGemsThatFit) {
  // Seven items are saved for a car that holds four: both gold items go first, which leaves two
  // places for the five gems and three gems over.
  Save(2, 5);
  ::StackController& stack = MakeCar();
  // The two steps bracket the delay: nothing may be stacked at 0.15 s, and everything must be by
  // 0.25 s.
  StepSeconds(0.15f);
  EXPECT_TRUE(stack.IsEmpty());
  StepSeconds(0.1f);
  ASSERT_EQ(stack.Count(), 4);
  const auto& items = stack.GetStackItems();
  EXPECT_TRUE(items[0]->GetIsGold());
  EXPECT_TRUE(items[1]->GetIsGold());
  EXPECT_FALSE(items[2]->GetIsGold());
  EXPECT_FALSE(items[3]->GetIsGold());
  for (const Ref<StackItem>& item : items) EXPECT_EQ(item->CurrentItemState(), StackItemState::PickedUp);
  EXPECT_FALSE(items[0]->GetCollider()->enabled());  // restored gold is fully parked

  // The gems that did not fit stay where they were made.
  std::vector<StackItem*> loose = Loose(stack);
  ASSERT_EQ(loose.size(), 3u);
  for (StackItem* gem : loose) {
    EXPECT_FALSE(gem->GetIsGold());
    EXPECT_EQ(gem->CurrentItemState(), StackItemState::AvailableForPickup);
  }
  // Nothing is counted twice.
  EXPECT_EQ(PlayerPrefsWrapper::GetInt(StackItem::GEM_COUNT_PREFS_KEY), 5);
  EXPECT_EQ(PlayerPrefsWrapper::GetInt(GoldCurrency::PREFS_KEY), 2);
  EXPECT_EQ(restore->CountGold(), 2);
  // The gem count is 5 although only two gems found a place, so it follows the saved number and
  // not the stack.
  EXPECT_EQ(restore->CountGem(), 5);
  EXPECT_TRUE(logCapture().Contains("Count gem 5"));
  EXPECT_TRUE(logCapture().Contains("PlayerCar"));

  // A second is enough for the items to reach their places. Both gold items end at the first gold
  // position, while a gem uses the ordinary position of its own index in the stack.
  StepSeconds(1.0f);
  EXPECT_EQ(items[0]->transform().localPosition(), stack.StackGoldPositions()[0]);
  EXPECT_EQ(items[1]->transform().localPosition(), stack.StackGoldPositions()[0]);
  EXPECT_EQ(items[3]->transform().localPosition(), stack.StackPositions()[3]);
}

TEST_F(StackGoldController, GemsPickedUpBeforeARestartComeBackOnTheCar) {
  ::StackController& before = MakeCar();
  for (int i = 0; i < 3; ++i) {
    StackItem& gem = MakeItem(engine(), false, Vector3::zero, true);
    ASSERT_TRUE(before.TryRegisterStackedItem(&gem, false, false));
    // With the second argument false the pickup raises the saved gem counter, and that counter is
    // what carries the three gems across the restart.
    gem.ProcessPickup(false, false);
  }
  Restart();
  ::StackController& after = MakeCar();
  StepSeconds(0.3f);
  EXPECT_EQ(after.Count(), 3);
  // Still 3: restoring must not count the gems again, which would give 6 here and more after each
  // restart.
  EXPECT_EQ(PlayerPrefsWrapper::GetInt(StackItem::GEM_COUNT_PREFS_KEY), 3);
}

TEST_F(StackGoldController, WithoutAParentNothingIsRestored) {
  // Counts above zero are saved, so an empty scene can only come from the missing parent.
  Save(1, 2);
  engine().BeginBuild();
  auto& orphan = engine().CreateObject("Restore").AddComponent<::StackGoldController>();
  orphan._goldStackItem = GoldPrefab();
  orphan._gemStackItem = GemPrefab();
  engine().EndBuild();
  StepSeconds(0.3f);
  EXPECT_TRUE(engine().FindObjectsOfType<StackItem>().empty());
  // Not even the count is logged, unlike a car with nothing saved, which logs a count of 0.
  EXPECT_FALSE(logCapture().ContainsSubstring("Count gem"));
}

TEST_F(StackGoldController, NothingSavedRestoresNothing) {
  ::StackController& stack = MakeCar();
  StepSeconds(0.3f);
  EXPECT_TRUE(stack.IsEmpty());
  // The log line proves that the restore did run and found nothing, rather than not having run
  // yet.
  EXPECT_TRUE(logCapture().Contains("Count gem 0"));
}

}  // namespace suite
