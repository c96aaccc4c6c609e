/*
 * Pins down how the event bus delivers a payload to its handlers: in order of registration,
 * synchronously, and from a list that changes made during a raise do not touch. Handlers append
 * labels to a shared journal, and the tests compare its contents after each raise. Some handlers
 * are plain lambdas; others are bound to a component, which lets removal and destruction be
 * tested. The last test loads a scene to show which bus stays in use.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Vector2.h"
#include "game/framework/events/EventController.h"
#include "game/framework/events/EventPayloads.h"
#include "tests/support/EngineTest.h"

using Ovek_Framework::Events::ObservedEventType;
using Ovek_Framework::Events::Ovek_EventHandler;
using ::testing::ElementsAre;
using Callback = Ovek_EventHandler::HandlerType;

namespace {
// A component with a bindable method, so a handler can be tied to an object that may be destroyed
// while still registered.
class Listener : public Behaviour {
 public:
  std::vector<std::string>* journal = nullptr;
  std::string label;
  void OnEvent(const std::any&) { journal->push_back(label); }
};
}  // namespace

class EventController : public EngineTest {
 protected:
  std::vector<std::string> journal;

  Callback Record(std::string label) {
    // Every call makes a separate handler, even for the same label. To remove one later, keep the
    // returned value and pass that to RemoveListener.
    return Callback([this, label](const std::any&) { journal.push_back(label); });
  }
  Listener& MakeListener(const std::string& label) {
    Listener& l = engine().CreateObject(label).AddComponent<Listener>();
    // Must be set before any event arrives, since OnEvent uses the pointer unchecked.
    l.journal = &journal;
    l.label = label;
    return l;
  }
};

TEST_F(EventController, RaisingWithoutHandlersDoesNothing) {
  for (ObservedEventType type : {ObservedEventType::HelperBotUnlocked, ObservedEventType::UnpickedItemsProcessed,
                                 ObservedEventType::RemainingBlockPointActivated}) {
    Ovek_Framework::Events::EventController::TriggerEvent(type, 3);
  }
  // Raising an event that has no handlers must not leave an empty entry behind in the map.
  EXPECT_TRUE(Ovek_Framework::Events::EventController::Instance().listeners.empty());
}

TEST_F(EventController, HandlersRunInRegistrationOrderWithThePayload) {
  using Bus = Ovek_Framework::Events::EventController;
  Vector2 seen;
  Bus::AddListener(ObservedEventType::InputCommencing, Record("a"));
  Bus::AddListener(ObservedEventType::InputCommencing, Callback([&](const std::any& arg) {
                     // The pointer form of any_cast gives null for a payload of another type,
                     // where the reference form would throw.
                     if (const auto* v = std::any_cast<Vector2>(&arg)) seen = *v;
                     journal.push_back("b");
                   }));
  Bus::AddListener(ObservedEventType::InputStopped, Record("other"));
  Bus::TriggerEvent(ObservedEventType::InputCommencing, Vector2(0.5f, -1.0f));
  EXPECT_THAT(journal, ElementsAre("a", "b"));
  EXPECT_EQ(seen, Vector2(0.5f, -1.0f));
}

TEST_F(EventController, APayloadOfAnotherTypeOrNoneReadsAsNull) {
  using Bus = Ovek_Framework::Events::EventController;
  std::vector<bool> readable;
  Bus::AddListener(ObservedEventType::LevelWon, Callback([&](const std::any& arg) {
                     readable.push_back(std::any_cast<LevelWonData>(&arg) != nullptr);
                   }));
  Bus::TriggerEvent(ObservedEventType::LevelWon, LevelWonData(true));
  // An int in place of the expected type and, on the next line, no payload at all both still reach
  // the handler, which has to check what it received.
  Bus::TriggerEvent(ObservedEventType::LevelWon, 7);
  Bus::TriggerEvent(ObservedEventType::LevelWon);
  EXPECT_THAT(readable, ElementsAre(true, false, false));
}

TEST_F(EventController, SameHandlerTwiceRunsTwiceAndRemovingDropsTheLastOccurrence) {
  using Bus = Ovek_Framework::Events::EventController;
  Listener& a = MakeListener("a");
  const Callback aHandler = Callback::Bind(&a, &Listener::OnEvent);
  Bus::AddListener(ObservedEventType::BlockDestroyed, aHandler);
  Bus::AddListener(ObservedEventType::BlockDestroyed, Record("b"));
  Bus::AddListener(ObservedEventType::BlockDestroyed, aHandler);
  Bus::TriggerEvent(ObservedEventType::BlockDestroyed);
  EXPECT_THAT(journal, ElementsAre("a", "b", "a"));

  journal.clear();
  // A freshly bound handler matches the stored ones because object and method are the same. The
  // last match goes, so a, b, a becomes a, b and not b, a.
  Bus::RemoveListener(ObservedEventType::BlockDestroyed, Callback::Bind(&a, &Listener::OnEvent));
  // Removing a handler that was never registered changes nothing.
  Bus::RemoveListener(ObservedEventType::BlockDestroyed, Record("never added"));
  Bus::TriggerEvent(ObservedEventType::BlockDestroyed);
  EXPECT_THAT(journal, ElementsAre("a", "b"));
}

TEST_F(EventController, ChangesDuringARaiseCountFromTheNextRaise) {
  using Bus = Ovek_Framework::Events::EventController;
  const Callback late = Record("late");
  const Callback second = Record("second");
  // Lets the first handler make its changes only once; otherwise the second raise would add "late"
  // again.
  bool armed = true;
  Bus::AddListener(ObservedEventType::LevelProgressChanged, Callback([&](const std::any&) {
                     journal.push_back("first");
                     if (!armed) return;
                     armed = false;
                     Bus::AddListener(ObservedEventType::LevelProgressChanged, late);
                     Bus::RemoveListener(ObservedEventType::LevelProgressChanged, second);
                   }));
  Bus::AddListener(ObservedEventType::LevelProgressChanged, second);
  Bus::TriggerEvent(ObservedEventType::LevelProgressChanged, 0.5f);
  // The raise under way keeps the handlers it began with: "second" still runs although it has just
  // been removed, and "late" has to wait.
  EXPECT_THAT(journal, ElementsAre("first", "second"));
  journal.clear();
  Bus::TriggerEvent(ObservedEventType::LevelProgressChanged, 0.5f);
  // Both changes now apply, so "late" runs and "second" is gone.
  EXPECT_THAT(journal, ElementsAre("first", "late"));
}

TEST_F(EventController, RemoveAllListenerDuringARaiseLetsThatRaiseFinish) {
  using Bus = Ovek_Framework::Events::EventController;
  Bus::AddListener(ObservedEventType::LevelWon, Callback([&](const std::any&) {
                     journal.push_back("clear");
                     Bus::RemoveAllListener();
                   }));
  Bus::AddListener(ObservedEventType::LevelWon, Record("after"));
  Bus::AddListener(ObservedEventType::InputStarted, Record("input"));
  Bus::TriggerEvent(ObservedEventType::LevelWon, LevelWonData(false));
  // The list was cleared by the first handler, yet the one behind it still gets the event that is
  // already being raised.
  EXPECT_THAT(journal, ElementsAre("clear", "after"));
  journal.clear();
  Bus::TriggerEvent(ObservedEventType::LevelWon, LevelWonData(false));
  // The clearing covered every event type, not only the one being raised, so the input handler is
  // silent too.
  Bus::TriggerEvent(ObservedEventType::InputStarted);
  EXPECT_TRUE(journal.empty());
}

TEST_F(EventController, NestedRaisesRunInsideTheOuterOne) {
  using Bus = Ovek_Framework::Events::EventController;
  Bus::AddListener(ObservedEventType::BlockDestroyed, Callback([&](const std::any&) {
                     journal.push_back("block");
                     // The inner raise runs its handlers to the end before TriggerEvent returns,
                     // so "progress" falls between the two block entries. Handlers that raise each
                     // other's events would therefore recurse.
                     Bus::TriggerEvent(ObservedEventType::LevelProgressChanged, 0.1f);
                     journal.push_back("block done");
                   }));
  Bus::AddListener(ObservedEventType::LevelProgressChanged, Record("progress"));
  Bus::TriggerEvent(ObservedEventType::BlockDestroyed);
  EXPECT_THAT(journal, ElementsAre("block", "progress", "block done"));
}

TEST_F(EventController, AnEntryEmptiedByRemoveListenerWorksAgainAfterAddListener) {
  using Bus = Ovek_Framework::Events::EventController;
  const Callback only = Record("only");
  Bus::AddListener(ObservedEventType::InputStopped, only);
  Bus::RemoveListener(ObservedEventType::InputStopped, only);
  Bus::TriggerEvent(ObservedEventType::InputStopped);
  EXPECT_TRUE(journal.empty());
  // Removing the last handler leaves an empty entry in the map, so an entry's presence does not
  // mean that anyone is listening.
  EXPECT_EQ(Bus::Instance().listeners.count(ObservedEventType::InputStopped), 1u);
  Bus::AddListener(ObservedEventType::InputStopped, Record("again"));
  Bus::TriggerEvent(ObservedEventType::InputStopped);
  EXPECT_THAT(journal, ElementsAre("again"));
}

TEST_F(EventController, AHandlerOfADestroyedComponentIsSkipped) {
  using Bus = Ovek_Framework::Events::EventController;
  Listener& gone = MakeListener("gone");
  Listener& kept = MakeListener("kept");
  Bus::AddListener(ObservedEventType::DepositAreaInteracted, Callback::Bind(&gone, &Listener::OnEvent));
  Bus::AddListener(ObservedEventType::DepositAreaInteracted, Callback::Bind(&kept, &Listener::OnEvent));
  // The handler is deliberately left registered; the bus itself has to notice that the component
  // behind it is gone.
  Destroy(&gone.gameObject());
  StepFrames(1);
  Bus::TriggerEvent(ObservedEventType::DepositAreaInteracted, DepositAreaInteractedData(true));
  EXPECT_THAT(journal, ElementsAre("kept"));
}

TEST_F(EventController, TheBusSurvivesSceneLoadsAndALaterBusIsNotUsed) {
  using Bus = Ovek_Framework::Events::EventController;
  Bus& first = Bus::Instance();
  // This reference reads as null if the bus is destroyed, which makes its survival of the scene
  // load testable.
  Ref<Bus> firstRef(first);
  Bus::AddListener(ObservedEventType::LevelStarted, Record("kept"));
  engine().scenes().AddToBuildList("Level", [this] {
    // The loaded scene brings a bus of its own, which must neither replace the first nor take its
    // handlers.
    engine().CreateObject("Second bus").AddComponent<Bus>();
  });
  ASSERT_TRUE(engine().scenes().LoadScene(0));
  StepFrames(2);
  ASSERT_NE(firstRef.get(), nullptr);
  EXPECT_EQ(&Bus::Instance(), &first);
  EXPECT_EQ(FindObjectsOfType<Bus>().size(), 2u);  // the later one stays too, unused
  Bus::TriggerEvent(ObservedEventType::LevelStarted);
  // The handler was added before the load and still runs, so registrations outlive the scene.
  // Listeners that should not must be removed explicitly.
  EXPECT_THAT(journal, ElementsAre("kept"));
}
