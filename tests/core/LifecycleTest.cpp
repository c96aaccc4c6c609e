/*
 * Checks when and in what order life-cycle calls reach components. Most tests attach recorders
 * that append to one shared journal, drive the engine by whole frames, and compare the journal
 * with an exact list. The journal keeps growing, so tests clear it between phases to make an
 * expectation cover only what happened since. Where a frame would add unrelated calls, Only()
 * narrows the journal to the ones under test.
 */
#include <gmock/gmock.h>
#include <limits>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Prefab.h"
#include "tests/core/Recorder.h"
#include "tests/support/EngineTest.h"

using ::testing::ElementsAre;

class CoreLifecycle : public EngineTest {
 protected:
  // Recorders keep a reference to this vector, so clearing it in place is enough to start a new
  // phase: components made earlier go on writing here.
  Journal journal;
};

// Inside a scene builder, AddComponent only queues the create and enable calls; they run once the
// builder has returned. Start then waits for the following frame.
TEST_F(CoreLifecycle, SceneBuildDefersCallsUntilTheBuilderReturnsThenRunsInCreationOrder) {
  engine().scenes().AddToBuildList("Level", [&] {
    GameObject& a = engine().CreateObject("A");
    a.AddComponent<Recorder>(journal, "a1");
    GameObject& b = engine().CreateObject("B", &a.transform());
    b.AddComponent<Recorder>(journal, "b1");
    // Added to A after B's component on purpose: the expected order a1, b1, a2 follows the
    // creation of components, not their grouping by object.
    a.AddComponent<Recorder>(journal, "a2");
    journal.push_back("builder-done");
  });
  engine().scenes().LoadScene(0);
  StepFrames(1);  // the load happens at the end of this frame
  // Create and enable run as a pair for one component before the next component gets its create
  // call.
  EXPECT_THAT(journal, ElementsAre("builder-done", "a1:create", "a1:enable", "b1:create",
                                   "b1:enable", "a2:create", "a2:enable"));
  journal.clear();
  StepFrames(1);
  // The frame works in phases across all components: every start comes before the first update,
  // and every update before the first late update.
  EXPECT_THAT(Only(journal, {"start", "update", "late"}),
              ElementsAre("a1:start", "b1:start", "a2:start", "a1:update", "b1:update",
                          "a2:update", "a1:late", "b1:late", "a2:late"));
}

// Outside a builder nothing is queued: create and enable have already run when AddComponent
// returns, while start is still left to the next frame.
TEST_F(CoreLifecycle, LateAddComponentRunsCreateAndEnableAtOnceAndStartsNextFrame) {
  GameObject& go = engine().CreateObject("Late");
  StepFrames(1);
  go.AddComponent<Recorder>(journal, "r");
  EXPECT_THAT(journal, ElementsAre("r:create", "r:enable"));
  journal.clear();
  StepFrames(1);
  EXPECT_THAT(Only(journal, {"start", "update"}), ElementsAre("r:start", "r:update"));
}

// Create depends on the object being active in the hierarchy, and enable additionally on the
// behaviour's own enabled flag. The child is active itself, but its inactive parent holds both
// recorders back.
TEST_F(CoreLifecycle, InactiveObjectWaitsForActivationAndDisabledBehaviourIsCreatedButNotEnabled) {
  GameObject& parent = engine().CreateObject("Parent");
  parent.SetActive(false);
  GameObject& child = engine().CreateObject("Child", &parent.transform());
  auto& r = child.AddComponent<Recorder>(journal, "r");
  auto& off = child.AddComponent<Recorder>(journal, "off");
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(child.activeInHierarchy());
  // Switched off before activation, so the activation below must give this recorder its create
  // call without the enable call.
  off.SetEnabled(false);
  parent.SetActive(true);
  EXPECT_THAT(journal, ElementsAre("r:create", "r:enable", "off:create"));
  EXPECT_TRUE(r.isLive());
  EXPECT_FALSE(off.isLive());
  journal.clear();
  // Enabling later adds just the missing enable call; create is not repeated.
  off.SetEnabled(true);
  EXPECT_THAT(journal, ElementsAre("off:enable"));
}

// Create and start happen once in a component's life, while enable and disable follow each change
// of activity.
TEST_F(CoreLifecycle, DeactivationDisablesAndReactivationEnablesWithoutSecondCreateOrStart) {
  GameObject& go = engine().CreateObject("Go");
  go.AddComponent<Recorder>(journal, "r");
  StepFrames(1);
  go.SetActive(false);
  StepFrames(1);
  go.SetActive(true);
  StepFrames(1);
  EXPECT_THAT(Only(journal, {"create", "enable", "disable", "start"}),
              ElementsAre("r:create", "r:enable", "r:start", "r:disable", "r:enable"));
  // Three frames were stepped, but the object was inactive during the second, which leaves updates
  // from the first and the third.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "r:update"), 2);
}

TEST_F(CoreLifecycle, DestroyTakesEffectAtEndOfFrameChildrenFirst) {
  GameObject& parent = engine().CreateObject("Parent");
  parent.AddComponent<Recorder>(journal, "p");
  GameObject& child = engine().CreateObject("Child", &parent.transform());
  child.AddComponent<Recorder>(journal, "c");
  // These references turn false when their object is destroyed, so they can be tested afterwards,
  // when the plain C++ references above may no longer be used.
  Ref<GameObject> parentRef(parent);
  Ref<GameObject> childRef(child);
  StepFrames(1);
  journal.clear();

  // Destroy only files a request. Nothing is disabled or destroyed until the next frame ends, so
  // the journal must still be empty right after the call.
  Destroy(&parent);
  EXPECT_TRUE(parentRef);  // still there until the end of the frame
  EXPECT_TRUE(journal.empty());
  StepFrames(1);
  // Each object gets its disable and destroy calls together, and the child is finished before its
  // parent begins.
  EXPECT_THAT(Only(journal, {"disable", "destroy"}),
              ElementsAre("c:disable", "c:destroy", "p:disable", "p:destroy"));
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
}

// Passing a component to Destroy removes only that component, again at the end of the frame, so
// the object can still be queried afterwards.
TEST_F(CoreLifecycle, DestroyingAComponentLeavesTheObject) {
  GameObject& go = engine().CreateObject("Go");
  auto& r = go.AddComponent<Recorder>(journal, "r");
  Ref<Recorder> ref(r);
  Destroy(&r);
  StepFrames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
  EXPECT_THAT(Only(journal, {"disable", "destroy"}), ElementsAre("r:disable", "r:destroy"));
}

// Destroy calls balance create calls. The object is made inactive before the component is added,
// so the recorder never gets create and must not get destroy either.
TEST_F(CoreLifecycle, NeverActivatedObjectGetsNoDestroyCall) {
  GameObject& go = engine().CreateObject("Go");
  go.SetActive(false);
  go.AddComponent<Recorder>(journal, "r");
  Destroy(&go);
  StepFrames(1);
  EXPECT_TRUE(journal.empty());
}

// A copy runs its life-cycle calls before Instantiate returns, whereas the template made by the
// same builder stays inactive and silent.
TEST_F(CoreLifecycle, PrefabInstantiateDefersCallsAndTemplateStaysInactiveOutsideScenes) {
  Prefab prefab("Gem", [&](GameObject& root) {
    root.transform().SetLocalScale(Vector3(2, 2, 2));
    root.AddComponent<Recorder>(journal, "root");
    GameObject& child = engine().CreateObject("Shine", &root.transform());
    child.AddComponent<Recorder>(journal, "child");
  });
  GameObject* copy = Instantiate(prefab, Vector3(1, 2, 3), Quaternion::identity);
  ASSERT_NE(copy, nullptr);
  // The copy takes the prefab's name unchanged, without any suffix.
  EXPECT_EQ(copy->name(), "Gem");
  EXPECT_EQ(copy->transform().position(), Vector3(1, 2, 3));
  EXPECT_THAT(journal, ElementsAre("root:create", "root:enable", "child:create", "child:enable"));

  journal.clear();
  GameObject* tmpl = prefab.Template();
  ASSERT_NE(tmpl, nullptr);
  EXPECT_EQ(tmpl, prefab.Template());  // built once
  EXPECT_FALSE(tmpl->activeSelf());
  EXPECT_TRUE(tmpl->isTemplate());
  EXPECT_EQ(tmpl->transform().localScale(), Vector3(2, 2, 2));
  // The template's recorders hold a reference to this same journal, so any call made to them would
  // show up here.
  EXPECT_TRUE(journal.empty());
  // Passing true includes inactive objects, so the template would be counted if it belonged to a
  // scene: four recorders instead of the copy's two.
  EXPECT_EQ(FindObjectsOfType<Recorder>(true).size(), 2u);  // the copy's, never the template's
}

// On a change of parent the moved object is told first, then its descendants, then the parent it
// left, and last the parent it joined.
TEST_F(CoreLifecycle, ParentAndChildrenChangedCallbacks) {
  GameObject& a = engine().CreateObject("A");
  a.AddComponent<Recorder>(journal, "a");
  GameObject& b = engine().CreateObject("B");
  b.AddComponent<Recorder>(journal, "b");
  GameObject& c = engine().CreateObject("C");
  c.AddComponent<Recorder>(journal, "c");
  GameObject& grandchild = engine().CreateObject("G", &c.transform());
  grandchild.AddComponent<Recorder>(journal, "g");
  journal.clear();
  // C had no parent before, so only the new parent A reports changed children.
  c.transform().SetParent(&a.transform());
  EXPECT_THAT(Only(journal, {"parent-changed", "children-changed"}),
              ElementsAre("c:parent-changed", "g:parent-changed", "a:children-changed"));
  journal.clear();
  c.transform().SetParent(&b.transform());
  EXPECT_THAT(Only(journal, {"parent-changed", "children-changed"}),
              ElementsAre("c:parent-changed", "g:parent-changed", "a:children-changed",
                          "b:children-changed"));
}

TEST_F(CoreLifecycle, FrameOrderOfFixedUpdateUpdateAndLateUpdate) {
  GameObject& go = engine().CreateObject("Go");
  go.AddComponent<Recorder>(journal, "r");
  // Uses up create, enable and start, so that the lists below contain per-frame calls only.
  StepFrames(1);
  journal.clear();
  engine().Step(0.05f);  // two physics steps of 0.02 s, 0.01 s carried over
  EXPECT_THAT(journal, ElementsAre("r:fixed", "r:fixed", "r:update", "r:late"));
  journal.clear();
  engine().Step(0.01f);  // the carried 0.01 s completes a step
  EXPECT_THAT(journal, ElementsAre("r:fixed", "r:update", "r:late"));
}

// Component searches begin with the object itself, and skip objects that are inactive in the
// hierarchy unless true is passed.
TEST_F(CoreLifecycle, GetComponentFamilyAndFindObjectOfType) {
  GameObject& root = engine().CreateObject("Root");
  GameObject& mid = engine().CreateObject("Mid", &root.transform());
  GameObject& leaf = engine().CreateObject("Leaf", &mid.transform());
  auto& midRec = mid.AddComponent<Recorder>(journal, "mid");
  auto& leafRec = leaf.AddComponent<Recorder>(journal, "leaf");
  EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &midRec);
  EXPECT_EQ(leaf.GetComponentInParent<Recorder>(), &leafRec);  // self first
  EXPECT_EQ(leaf.transform().parent()->gameObject().GetComponentInParent<Recorder>(), &midRec);
  EXPECT_EQ(root.GetComponentsInChildren<Recorder>().size(), 2u);
  // The path is relative to the object searched from, so it does not contain Root.
  EXPECT_EQ(root.transform().Find("Mid/Leaf"), &leaf.transform());
  // Leaf becomes inactive in the hierarchy along with Mid, so neither recorder can be found
  // without the flag.
  mid.SetActive(false);
  EXPECT_EQ(root.GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<Recorder>(true), &midRec);
  EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
  EXPECT_EQ(FindObjectOfType<Recorder>(true), &midRec);
}

// Negative, NaN and infinite frame times must leave both clocks exactly as they were. A NaN that
// got into a clock would stay there, and as NaN equals nothing, the comparisons would fail.
TEST_F(CoreLifecycle, UnusableFrameTimesCountAsNoTime) {
  StepFrames(1);
  const double before = engine().clock().time;
  const double realBefore = engine().clock().realtime;
  for (float dt : {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    engine().Step(dt);
  }
  EXPECT_EQ(engine().clock().time, before);
  EXPECT_EQ(engine().clock().realtime, realBefore);
}

TEST_F(CoreLifecycle, ChildrenSeeTheirParentWhileTheyAreDestroyedWithIt) {
  // Its OnDestroy writes through the pointer without a check, so the pointer must be set before
  // the object is destroyed. The target lies outside the component and can be read once the
  // component is gone.
  struct ReadsParent : Behaviour {
    Vector3* seen = nullptr;
    void OnDestroy() override { *seen = transform().position(); }
  };
  GameObject& parent = engine().CreateObject("Parent");
  parent.transform().SetPosition(Vector3(5, 0, 0));
  Vector3 seen[3];
  for (int i = 0; i < 3; ++i) {
    GameObject& child = engine().CreateObject("Child", &parent.transform());
    child.transform().SetLocalPosition(Vector3(0, static_cast<float>(i), 0));
    child.AddComponent<ReadsParent>().seen = &seen[i];
  }
  Destroy(&parent);
  StepFrames(1);
  // The world position combines the parent's (5, 0, 0) with the local (0, i, 0). Had a child lost
  // its parent before its destroy call, x would read 0.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(seen[i], Vector3(5, static_cast<float>(i), 0));
  EXPECT_EQ(engine().objectCount(), 0u);
}
