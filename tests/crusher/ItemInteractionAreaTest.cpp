/*
 * Exercises a car's grinding trigger against dirt blocks: which block levels count as too high,
 * what is reported and in what order, how the car's top speed drops and returns, and how haptic
 * pulses and vibration follow the work. MakeCar links a grinder child to its car through a speed
 * modifier, and Journal gathers the area's events and the bus hint into lines_. Enter and Exit
 * call the trigger handlers directly, so just the last test needs a real overlap.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Haptics.h"
#include "game/crusher/CrusherMovementController.h"
#include "game/crusher/InteractionSpeedModifier.h"
#include "game/crusher/ItemInteractionArea.h"
#include "tests/crusher/CrusherTestSupport.h"
#include "tests/support/EngineTest.h"

namespace {

using crusher_test::BusJournal;
using crusher_test::DirtBlockSpec;
using crusher_test::MakeDirtBlock;
using crusher_test::EventController;
using crusher_test::ObservedEventType;

class ItemInteractionArea : public EngineTest {
 protected:
  // A car with a kinematic body and, on a child, a trigger box with the grinding area and its
  // speed modifier. Started, so that the car's top speed is in force.
  ::ItemInteractionArea& MakeCar(int32_t level, const Vector3& position = {0, 0, -50}) {
    GameObject& car = engine().CreateObject("Car");
    car.SetLayer(GameLayers::Vehicle);
    car.transform().SetPosition(position);
    auto& body = car.AddComponent<Rigidbody>();
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    car_ = &car.AddComponent<CrusherMovementController>();
    GameObject& grinder = engine().CreateObject("Grinder", &car.transform());
    grinder.SetLayer(GameLayers::Grinder);
    grinder.transform().SetLocalPosition({0, 0, 0.5f});
    grinder.AddComponent<BoxCollider>().SetIsTrigger(true);
    auto& area = grinder.AddComponent<::ItemInteractionArea>();
    area.SetInteractionLevel(level);
    // The modifier slows whichever car it points to, so it is linked here before the first frame
    // runs.
    grinder.AddComponent<InteractionSpeedModifier>().crusherMovementController = car_;
    StepFrames(1);
    return area;
  }
  void Journal(::ItemInteractionArea& area) {
    area.OnInsufficientLevelInteractionStarted.Subscribe([this] { lines_.push_back("insufficient-started"); });
    area.OnInsufficientLevelInteractionEnded.Subscribe([this] { lines_.push_back("ended"); });
    area.OnInteractionStarted.Subscribe([this] { lines_.push_back("started"); });
    area.OnInteractionStopped.Subscribe([this] { lines_.push_back("stopped"); });
    // The searches journalled here must all carry a speed value of 1, even when the car is being
    // slowed, so the slowdown cannot be read from this argument.
    area.OnInteractablesSearchCompleted.Subscribe([this](bool interacting, bool, float speedModify) {
      lines_.push_back(std::string("search:") + (interacting ? "true" : "false"));
      EXPECT_EQ(speedModify, 1.0f);
    });
    bus_.Listen(ObservedEventType::InsufficientLevelInteractionCommenced, "bus");
  }
  // Runs the entry handler at once, wherever the block stands, so its effects can be checked
  // without stepping a frame.
  static void Enter(::ItemInteractionArea& area, ::DirtBlock& block) {
    EngineAccess::TriggerEnter(area, *block.GetComponent<Collider>());
  }
  static void Exit(::ItemInteractionArea& area, ::DirtBlock& block) {
    EngineAccess::TriggerExit(area, *block.GetComponent<Collider>());
  }
  // Compares the top speed in force with the car's unmodified one: 1 is full speed, 0.5 is
  // grinding a block of a lower level and 0.2 one of an equal or higher level.
  float TopSpeedFactor() const { return car_->CurrentMaxMovementSpeed() / car_->MaxMovementSpeed(); }

  CrusherMovementController* car_ = nullptr;
  std::vector<std::string> lines_;
  BusJournal bus_{lines_};
};

TEST_F(ItemInteractionArea, BlockLevelDecidesTheHintsAndTheSpeedFactor) {
  struct Case {
    int32_t blockLevel;
    bool levelSmall;
    std::vector<std::string> onEntry;
    float factor;
  };
  // The area's level is 2 throughout. An equal level already counts as too small for the area's
  // own hint and the speed, while the bus hint needs a block that is strictly higher.
  const Case cases[] = {
      {1, false, {"started", "search:true"}, 0.5f},
      {2, true, {"insufficient-started", "started", "search:true"}, 0.2f},  // equal: no bus event
      {3, true, {"insufficient-started", "bus:true", "started", "search:true"}, 0.2f},
  };
  for (const Case& c : cases) {
    test().Restart();
    lines_.clear();
    ::ItemInteractionArea& area = MakeCar(2);
    Journal(area);
    ::DirtBlock& block = MakeDirtBlock(engine(), "Block", {.level = c.blockLevel, .interactionsForDestroy = 3});
    Enter(area, block);
    EXPECT_EQ(lines_, c.onEntry) << "block level " << c.blockLevel;
    EXPECT_EQ(area._isLevelSmall, c.levelSmall);
    EXPECT_FLOAT_EQ(TopSpeedFactor(), c.factor);
    EXPECT_TRUE(block.HasRunningInteraction());

    lines_.clear();
    // The first "search:false" comes from the exit's own search; the four lines after it are the
    // stop itself, the same four that the destruction test below expects from each stop.
    Exit(area, block);
    // Every stop clears the bus hint, whatever the levels.
    EXPECT_EQ(lines_, (std::vector<std::string>{"search:false", "ended", "bus:false", "stopped", "search:false"}));
    EXPECT_FLOAT_EQ(TopSpeedFactor(), 1.0f);
    EXPECT_FALSE(block.HasRunningInteraction());
    EXPECT_EQ(area._isLevelSmall, c.levelSmall) << "kept after the work stops";
    EXPECT_TRUE(area.Objects().empty());
  }
}

TEST_F(ItemInteractionArea, FullSpeedCarDropsToAFifthOnTheNextFrameOnAHigherBlock) {
  ::ItemInteractionArea& area = MakeCar(0);
  EventController::TriggerEvent(ObservedEventType::InputStarted);
  // Long enough to reach the full speed of 3, so the drop that follows starts from the top and not
  // from somewhere on the way up.
  StepFrames(400);
  ASSERT_FLOAT_EQ(car_->CurrentMovementSpeed(), 3.0f);
  ::DirtBlock& block = MakeDirtBlock(engine(), "Block", {.level = 1, .interactionsForDestroy = 50});
  Enter(area, block);
  StepFrames(1);
  // 3.0 x 0.2 = 0.6, reached within a single frame: the speed is cut to the new limit at once
  // instead of braking down to it.
  EXPECT_FLOAT_EQ(car_->CurrentMovementSpeed(), 0.6f);
}

TEST_F(ItemInteractionArea, DestructionWhileGroundStopsTwiceAndReportsTheStartLast) {
  ::ItemInteractionArea& area = MakeCar(5);
  Journal(area);
  ::DirtBlock& block = MakeDirtBlock(engine(), "Block", {.level = 0, .interactionsForDestroy = 1});
  block.OnSuccessfulInteractionTick.Subscribe([this] { lines_.push_back("successful"); });
  Enter(area, block);  // five levels above: the first attempt, inside the entry, destroys it
  const std::vector<std::string> stop = {"ended", "bus:false", "stopped", "search:false"};
  std::vector<std::string> expected = stop;              // the disable handler's stop
  expected.push_back("search:false");                    // the list scan finds the block
  expected.insert(expected.end(), stop.begin(), stop.end());  // and stops it again
  // The entry call carries on after the block is gone, so its success and start reports come
  // behind both stops. The last line still says true although the list is already empty.
  expected.insert(expected.end(), {"successful", "started", "search:true"});
  EXPECT_EQ(lines_, expected);
  EXPECT_TRUE(area.Objects().empty());
  EXPECT_FALSE(block.gameObject().activeSelf());

  lines_.clear();
  StepFrames(3);
  // Three frames give three lines and no further stops, so the search keeps reporting after the
  // work has ended.
  EXPECT_EQ(lines_, (std::vector<std::string>(3, "search:false"))) << "empty area reports every frame";
  EXPECT_FLOAT_EQ(TopSpeedFactor(), 1.0f);
}

TEST_F(ItemInteractionArea, TwoGrindersOverOneBlockShareTheFirstRoutine) {
  ::ItemInteractionArea& slow = MakeCar(0, {0, 0, -50});
  GameObject& second = engine().CreateObject("Grinder2");
  second.AddComponent<BoxCollider>().SetIsTrigger(true);
  auto& fast = second.AddComponent<::ItemInteractionArea>();
  fast.SetInteractionInterval(0.02f);
  fast.SetInteractionLevel(9);  // would destroy the block at its first attempt
  // Set before the entry because a running routine keeps the interval and level it was started
  // with.
  slow.SetInteractionInterval(0.25f);
  ::DirtBlock& block = MakeDirtBlock(engine(), "Block", {.level = 0, .interactionsForDestroy = 3});
  Enter(slow, block);
  Enter(fast, block);
  StepSeconds(0.3f);
  EXPECT_TRUE(block.gameObject().activeSelf()) << "ground at the first area's level";
  // The first area attempts at 0 and 0.25 s within the 0.3 s, each adding one at equal levels: two
  // of the three needed. An attempt from the second area would have destroyed the block.
  EXPECT_EQ(block.CurrentInteractionCount(), 2) << "and at its interval";
}

TEST_F(ItemInteractionArea, LeavingOneOfSeveralBlocksRestoresFullSpeedUntilTheNextEntry) {
  ::ItemInteractionArea& area = MakeCar(1);
  ::DirtBlock& a = MakeDirtBlock(engine(), "A", {.position = {5, 0, 0}, .level = 0, .interactionsForDestroy = 50});
  ::DirtBlock& b = MakeDirtBlock(engine(), "B", {.position = {7, 0, 0}, .level = 0, .interactionsForDestroy = 50});
  ::DirtBlock& c = MakeDirtBlock(engine(), "C", {.position = {9, 0, 0}, .level = 3, .interactionsForDestroy = 50});
  Enter(area, a);
  Enter(area, b);
  EXPECT_FLOAT_EQ(TopSpeedFactor(), 0.5f);
  // Leaving any block lifts the slowdown, even with B still inside and being ground. Nothing
  // lowers the speed again until another entry, here C, whose level 3 is above the area's 1 and
  // gives 0.2.
  Exit(area, a);
  StepFrames(2);
  EXPECT_FLOAT_EQ(TopSpeedFactor(), 1.0f);
  EXPECT_TRUE(b.HasRunningInteraction()) << "the other block is still ground";
  ASSERT_EQ(area.Objects().size(), 1u);
  Enter(area, c);
  EXPECT_FLOAT_EQ(TopSpeedFactor(), 0.2f);
}

TEST_F(ItemInteractionArea, BlockThatWasNotDestructibleOnEntryIsNeverGroundDuringThatStay) {
  ::ItemInteractionArea& area = MakeCar(3);
  ::DirtBlock& block = MakeDirtBlock(engine(), "Block", {.level = 0, .interactionsForDestroy = 1, .destructible = false});
  Enter(area, block);
  // Whether a block can be destroyed is read on entry. This one was turned away then and is not in
  // the area's list, so changing the flag now starts nothing; at level 3 against 0, a grinding
  // area would have had a full second to destroy it.
  block.SetDestructability(true);
  StepSeconds(1.0f);
  EXPECT_TRUE(block.gameObject().activeSelf());
  EXPECT_EQ(block.CurrentInteractionCount(), 0);
  EXPECT_TRUE(area.Objects().empty());
  EXPECT_FALSE(area.vibrate);
}

TEST_F(ItemInteractionArea, DestroyedAreaStopsWithNoTarget) {
  ::ItemInteractionArea& area = MakeCar(0);
  ::DirtBlock& block = MakeDirtBlock(engine(), "Block", {.level = 0, .interactionsForDestroy = 50});
  Enter(area, block);
  // Subscribed after the entry, so the list below holds nothing but what the destruction causes.
  Journal(area);
  Destroy(&area.gameObject());
  StepFrames(1);
  // Unlike an ordinary exit there is no "stopped", because the stop has no target. For the same
  // reason the block's routine is not ended and goes on without the area.
  EXPECT_EQ(lines_, (std::vector<std::string>{"ended", "bus:false", "search:false"}));
  EXPECT_TRUE(block.HasRunningInteraction()) << "nothing else happens to the block";
}

TEST_F(ItemInteractionArea, EveryGrindingStartAsksForOneLightPulse) {
  ::ItemInteractionArea& area = MakeCar(0);
  // Compared as a difference, so pulses from before this point do not matter. Three blocks
  // entering one after another, with none leaving, must give three pulses.
  const int before = engine().haptics().lightImpactCount();
  for (int i = 0; i < 3; ++i) {
    Enter(area, MakeDirtBlock(engine(), "Block" + std::to_string(i),
                              {.position = {i * 2.0f, 0, 0}, .interactionsForDestroy = 50}));
  }
  EXPECT_EQ(engine().haptics().lightImpactCount() - before, 3);
  EXPECT_EQ(engine().device().vibrateCount(), 0) << "the pulse never falls back to the plain vibration";
}

TEST_F(ItemInteractionArea, DeviceVibratesEverySecondUntilAGrindingStopEndsTheLoop) {
  ::ItemInteractionArea& area = MakeCar(0);
  ::DirtBlock& block = MakeDirtBlock(engine(), "Block", {.interactionsForDestroy = 500});
  Enter(area, block);
  StepSeconds(2.5f);
  const int whileGrinding = engine().device().vibrateCount();
  // At one vibration a second, 2.5 s holds two or three, depending on how far the loop was into
  // its second when the block entered.
  EXPECT_GE(whileGrinding, 2);
  EXPECT_LE(whileGrinding, 3);

  Exit(area, block);
  EXPECT_FALSE(area.IsVibrationRunning());
  // Entering again restarts the grinding but not the vibration loop, which the exit ended; the
  // count therefore has to stay as it was.
  Enter(area, block);
  StepSeconds(2.5f);
  EXPECT_EQ(engine().device().vibrateCount(), whileGrinding) << "the loop only restarts on enabling";

  // Switching the component off and on runs the enabling step that starts the loop, and at least
  // two more vibrations follow within 2.5 s.
  area.SetEnabled(false);
  area.SetEnabled(true);
  StepSeconds(2.5f);
  EXPECT_GE(engine().device().vibrateCount(), whileGrinding + 2);
}

TEST_F(ItemInteractionArea, CarDrivingThroughABlockGrindsItAndPassesThrough) {
  PhysicsLayers& layers = Physics::layers();
  GameLayers::NameGameLayers(layers);
  // The car's body must pass through the block instead of hitting it. The grinder child has a
  // layer of its own, so its trigger still meets the block.
  layers.SetCollision(GameLayers::Vehicle, GameLayers::Block, false);
  ::ItemInteractionArea& area = MakeCar(2, {0, 0, -3});
  area.SetInteractionInterval(0.1f);
  ::DirtBlock& block = MakeDirtBlock(engine(), "Block", {.position = {0, 0, 0}, .level = 0, .interactionsForDestroy = 2});
  int destroyed = 0;
  block.OnItemDisabled.Subscribe([&] { ++destroyed; });

  // A start with no direction drives the car straight ahead along z, from -3 towards the block at
  // the origin.
  EventController::TriggerEvent(ObservedEventType::InputStarted);
  // Returns whether the block was disabled within ten seconds, so a car that never reaches it
  // fails the test instead of hanging it.
  const bool ground = test().StepUntil([&] { return destroyed > 0; }, 10.0f);
  EXPECT_TRUE(ground);
  EXPECT_TRUE(area.Objects().empty());
  StepSeconds(3.0f);
  EXPECT_GT(car_->transform().position().z, 1.0f) << "the car drives on through the block's place";
}

}  // namespace
