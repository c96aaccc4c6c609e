/*
 * Checks handler equality, multicast lists, events and references to engine objects, above all
 * what happens when they change or die while in use. Handlers write into vectors owned by the
 * test, and the order of the entries is the evidence. Destroyed objects live on until the end of
 * the frame, so some tests raise or read both before and after stepping one.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/TypeName.h"
#include "tests/support/EngineTest.h"

using ::testing::ElementsAre;

namespace {
class Listener : public Behaviour {
 public:
  // Not owned, and has to be set before a handler runs. Tests that only compare handlers can leave
  // it null.
  std::vector<int>* seen = nullptr;
  void OnGold(int amount) { seen->push_back(amount); }
  void OnOther(int amount) { seen->push_back(-amount); }
};

struct PlainListener {
  std::vector<int> seen;
  void OnGold(int amount) { seen.push_back(amount); }
};

namespace nested {
struct GameStatsController {};
}  // namespace nested
}  // namespace

class CoreEvents : public EngineTest {};

TEST_F(CoreEvents, MemberHandlersCompareByObjectAndMethod) {
  GameObject& go = engine().CreateObject("L");
  auto& a = go.AddComponent<Listener>();
  auto& b = go.AddComponent<Listener>();
  using H = Handler<int>;
  EXPECT_EQ(H::Bind(&a, &Listener::OnGold), H::Bind(&a, &Listener::OnGold));
  EXPECT_FALSE(H::Bind(&a, &Listener::OnGold) == H::Bind(&b, &Listener::OnGold));
  EXPECT_FALSE(H::Bind(&a, &Listener::OnGold) == H::Bind(&a, &Listener::OnOther));
  H lambda([](int) {});
  H copy = lambda;
  EXPECT_EQ(lambda, copy);
  // A copy equals its source, but a handler made from another lambda doesn't, even if the code
  // reads the same. To unsubscribe a lambda later, keep the handler it was wrapped in.
  EXPECT_FALSE(lambda == H([](int) {}));
}

TEST_F(CoreEvents, RemovingDropsTheLastEqualMemberOnly) {
  std::vector<int> seen;
  PlainListener p;
  Handler<int> gold = Handler<int>::Bind(&p, &PlainListener::OnGold);
  Handler<int> log([&](int v) { seen.push_back(v * 10); });
  Multicast<int> m;
  m += gold;
  m += log;
  m += gold;
  // The list goes from gold, log, gold to gold, log, so the raise below reaches each of them once.
  m -= gold;  // drops the third entry, keeps the first
  m.Invoke(1);
  EXPECT_THAT(p.seen, ElementsAre(1));
  EXPECT_THAT(seen, ElementsAre(10));
  EXPECT_EQ(m.size(), 2u);
  m -= Handler<int>([](int) {});  // not a member: unchanged
  EXPECT_EQ(m.size(), 2u);
}

TEST_F(CoreEvents, ARaiseWorksOnTheValueTakenAtItsStart) {
  Event<int> event;
  std::vector<std::string> calls;
  Handler<int> late([&](int) { calls.push_back("late"); });
  Handler<int> second([&](int) { calls.push_back("second"); });
  Handler<int> first([&](int v) {
    calls.push_back("first");
    event.Subscribe(late);       // counts from the next raise
    event.Unsubscribe(second);   // still called in this raise
    if (v == 1) event.Raise(2);  // nested raise sees the changed value
  });
  event.Subscribe(first);
  event.Subscribe(second);
  // The outer raise holds on to first and second. Inside first the list becomes first and late,
  // and the nested raise with 2 calls exactly those; then the outer raise goes on to second. The
  // test for 1 keeps the nesting from going on forever.
  event.Raise(1);
  EXPECT_THAT(calls, ElementsAre("first", "first", "late", "second"));
}

TEST_F(CoreEvents, HandlersOfDestroyedObjectsAreSkipped) {
  std::vector<int> seen;
  GameObject& go = engine().CreateObject("L");
  auto& listener = go.AddComponent<Listener>();
  listener.seen = &seen;
  Event<int> event;
  event.Subscribe(&listener, &Listener::OnGold);
  event.Raise(5);
  Destroy(&go);
  event.Raise(6);  // destruction takes effect at the end of the frame
  StepFrames(1);
  event.Raise(7);
  EXPECT_THAT(seen, ElementsAre(5, 6));
}

TEST_F(CoreEvents, RefReadsNoneAfterEndOfFrameDestruction) {
  GameObject& go = engine().CreateObject("Target");
  auto& listener = go.AddComponent<Listener>();
  Ref<Listener> ref(listener);
  // A reference converted to the base type must go empty together with the one it came from.
  Ref<Behaviour> base = ref;
  Ref<GameObject> object(go);
  Destroy(&go);
  EXPECT_EQ(ref.get(), &listener);
  StepFrames(1);
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_EQ(base.get(), nullptr);
  EXPECT_FALSE(object);
  EXPECT_TRUE(ref == nullptr);
}

TEST(CoreTypeName, PlainClassNameWithoutNamespaces) {
  EXPECT_EQ(TypeName<nested::GameStatsController>(), "GameStatsController");
  EXPECT_EQ(TypeName<Listener>(), "Listener");
  // Only the start is compared, because the spelling of the template arguments can differ between
  // standard libraries.
  EXPECT_EQ(TypeName<std::vector<int>>().substr(0, 7), "vector<");
}
