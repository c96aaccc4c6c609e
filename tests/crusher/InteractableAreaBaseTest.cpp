/*
 * Checks how the area base turns solid contacts into interaction calls and events. RecordingArea
 * logs each overridden call and passes it on to the base, while MakeArea subscribes to the two
 * events, so one journal shows calls and events in their true order. Contacts are built by hand
 * and given straight to the collision handlers, so no physics step is needed to produce them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "game/crusher/InteractableAreaBase.h"
#include "tests/support/EngineTest.h"

namespace {

// What the area reacts to.
class Visitor : public Behaviour {};

// Records the calls the base makes into its overridable operations.
class RecordingArea : public Ovek_Framework::InteractableAreaBase<Visitor> {
 public:
  // Both overrides use this pointer without a check, so it has to be set before the first contact;
  // MakeArea does so right after creating the area.
  std::vector<std::string>* journal = nullptr;

  void Interact(Visitor* target) override {
    // Logged before the base call, which is why "interact Car" comes ahead of the "started" that
    // the base raises.
    journal->push_back(std::string("interact ") + (target ? target->name() : "none"));
    InteractableAreaBase::Interact(target);
  }
  void StopInteraction(Visitor* target) override {
    journal->push_back(std::string("stop ") + (target ? target->name() : "none"));
    InteractableAreaBase::StopInteraction(target);
  }
};

class InteractableAreaBase : public EngineTest {
 protected:
  RecordingArea& MakeArea(bool isTrigger) {
    RecordingArea& area = engine().CreateObject("Area").AddComponent<RecordingArea>();
    area.journal = &journal_;
    area.isTrigger = isTrigger;
    area.OnInteractionStarted.Subscribe([this] { journal_.push_back("started"); });
    area.OnInteractionStopped.Subscribe([this] { journal_.push_back("stopped"); });
    return area;
  }
  // A solid contact with a collider on an object named `name`, with or without a Visitor.
  Collision ContactWith(const std::string& name, bool carriesVisitor) {
    GameObject& other = engine().CreateObject(name);
    other.transform().SetPosition({50, 0, 0});
    if (carriesVisitor) other.AddComponent<Visitor>();
    Collision c;
    c.collider = &other.AddComponent<BoxCollider>();
    c.gameObject = &other;
    c.transform = &other.transform();
    return c;
  }
  std::vector<std::string> journal_;
};

TEST_F(InteractableAreaBase, SolidContactsReachTheAreaOnlyWhenItIsNotATrigger) {
  struct Case {
    bool isTrigger;
    bool carriesVisitor;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {false, true, {"interact Car", "started", "stop Car", "stopped"}},
      {false, false, {}},
      {true, true, {}},
  };
  for (const Case& c : cases) {
    journal_.clear();
    RecordingArea& area = MakeArea(c.isTrigger);
    const Collision contact = ContactWith("Car", c.carriesVisitor);
    EngineAccess::CollisionEnter(area, contact);
    EngineAccess::CollisionExit(area, contact);
    EXPECT_EQ(journal_, c.expected) << "isTrigger " << c.isTrigger << ", visitor " << c.carriesVisitor;
    // Anything logged while the area is being destroyed arrives after the comparison and is
    // cleared at the top of the next pass.
    Destroy(&area.gameObject());
    StepFrames(1);
  }
}

TEST_F(InteractableAreaBase, DestroyingTheAreaStopsOnceWithNoTarget) {
  RecordingArea& area = MakeArea(false);
  EngineAccess::CollisionEnter(area, ContactWith("Car", true));
  journal_.clear();
  Destroy(&area.gameObject());
  StepFrames(1);
  // The contact was never ended, so destruction has to end it. The target passed is null, logged
  // as "none", even though the Car object still exists.
  EXPECT_EQ(journal_, (std::vector<std::string>{"stop none", "stopped"}));
}

}  // namespace
