/*
 * Checks how a singleton component comes to exist, which one survives when there are two, and what
 * follows once it is destroyed. Keeper is the component under test and counts its own creation
 * steps. Results are read through Instance, FindObjectsOfType and Ref, and the tests that destroy
 * something step a frame before looking.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/framework/Singleton.h"
#include "tests/support/EngineTest.h"

namespace {
class Keeper : public Ovek_Framework::Singleton<Keeper> {
 public:
  int createdSteps = 0;

 protected:
  void OnCreate() override {
    Singleton<Keeper>::OnCreate();
    ++createdSteps;
  }
};
}  // namespace

class Singleton : public EngineTest {};

TEST_F(Singleton, InstanceCreatesOneObjectNamedAfterTheTypeAndKeepsIt) {
  const size_t before = engine().objectCount();
  Keeper& first = Keeper::Instance();
  EXPECT_EQ(first.gameObject().name(), "Keeper");
  EXPECT_EQ(first.createdSteps, 1);
  EXPECT_EQ(&Keeper::Instance(), &first);
  // One more object after two accesses: the first made it, the second made none.
  EXPECT_EQ(engine().objectCount(), before + 1);
}

TEST_F(Singleton, InstanceFindsAComponentAlreadyInTheScene) {
  GameObject& host = engine().CreateObject("Placed");
  Keeper& placed = host.AddComponent<Keeper>();
  EXPECT_EQ(&Keeper::Instance(), &placed);
  EXPECT_EQ(FindObjectsOfType<Keeper>().size(), 1u);
}

TEST_F(Singleton, TheLaterDuplicateDestroysItsOwnObject) {
  Keeper& first = engine().CreateObject("First").AddComponent<Keeper>();
  GameObject& second = engine().CreateObject("Second");
  second.AddComponent<Keeper>();
  // Ref reads null once its object is gone, where the plain reference would dangle after the frame
  // step.
  Ref<GameObject> secondRef(second);
  StepFrames(1);
  EXPECT_EQ(secondRef.get(), nullptr);
  EXPECT_EQ(&Keeper::Instance(), &first);
  EXPECT_EQ(FindObjectsOfType<Keeper>().size(), 1u);
}

TEST_F(Singleton, AnInstanceAccessBeforeAnyCreationStepDecidesWhichOneStays) {
  // While a scene is built, creation steps wait; an access meanwhile records the one it finds.
  engine().BeginBuild();
  GameObject& early = engine().CreateObject("Early");
  // Early was created first but is inactive during the access, so Instance records Found.
  early.SetActive(false);
  early.AddComponent<Keeper>();
  Keeper& found = engine().CreateObject("Found").AddComponent<Keeper>();
  EXPECT_EQ(&Keeper::Instance(), &found);
  early.SetActive(true);
  engine().EndBuild();  // "Early" runs its creation step first and loses
  // The Refs have to be made before the frame step, since early dangles after it.
  Ref<GameObject> earlyRef(early);
  Ref<Keeper> foundRef(found);
  StepFrames(1);
  EXPECT_EQ(earlyRef.get(), nullptr);
  ASSERT_NE(foundRef.get(), nullptr);
  EXPECT_EQ(&Keeper::Instance(), &found);
}

TEST_F(Singleton, ADestroyedInstanceIsReplacedByANewOne) {
  Keeper& first = Keeper::Instance();
  Ref<Keeper> firstRef(first);
  Destroy(&first.gameObject());
  StepFrames(1);
  ASSERT_EQ(firstRef.get(), nullptr);
  // Comparing addresses would prove nothing here, as a new object may reuse the freed memory.
  Keeper& second = Keeper::Instance();
  EXPECT_EQ(second.gameObject().name(), "Keeper");
  EXPECT_EQ(FindObjectsOfType<Keeper>().size(), 1u);
}
