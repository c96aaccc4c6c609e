/*
 * Drives the state machine with states that write every call into one shared journal, then
 * compares that journal with an exact list, so order, number and kind of calls are all checked. A
 * state can also carry hooks, which let a test change the machine's state from inside a state's
 * own call. The journal is declared before the machine and so outlives it during teardown.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/framework/StateMachine.h"

using Ovek_Framework::IState;
using Ovek_Framework::StateMachine;
using ::testing::ElementsAre;

namespace {
class JournalState : public IState {
 public:
  JournalState(std::string name, std::vector<std::string>& journal) : name_(std::move(name)), journal_(journal) {}
  std::function<void()> onEnter, onExecute, onExit;

  void Enter() override {
    // The entry is written before the hook runs, so calls caused by a nested change appear after
    // this state's own entry.
    journal_.push_back(name_ + ".Enter");
    if (onEnter) onEnter();
  }
  void Execute() override {
    journal_.push_back(name_ + ".Execute");
    if (onExecute) onExecute();
  }
  void Exit() override {
    journal_.push_back(name_ + ".Exit");
    if (onExit) onExit();
  }

 private:
  std::string name_;
  std::vector<std::string>& journal_;
};
}  // namespace

class FiniteStateMachine : public ::testing::Test {
 protected:
  std::vector<std::string> journal;
  StateMachine machine;
  std::shared_ptr<JournalState> Make(const std::string& name) {
    return std::make_shared<JournalState>(name, journal);
  }
};

TEST_F(FiniteStateMachine, WithoutAStateUpdateAndShutdownDoNothing) {
  machine.Update();
  machine.Shutdown();
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(machine.CurrentState(), nullptr);
}

TEST_F(FiniteStateMachine, ChangingStateExitsTheOldOneBeforeEnteringTheNew) {
  auto a = Make("a");
  auto b = Make("b");
  machine.ChangeState(a);
  machine.Update();
  machine.ChangeState(b);
  machine.ChangeState(b);  // the same object again: exit and enter once more
  EXPECT_THAT(journal, ElementsAre("a.Enter", "a.Execute", "a.Exit", "b.Enter", "b.Exit", "b.Enter"));
}

TEST_F(FiniteStateMachine, AfterShutdownNothingRuns) {
  machine.ChangeState(Make("a"));
  machine.Shutdown();
  machine.Update();
  machine.Shutdown();
  EXPECT_THAT(journal, ElementsAre("a.Enter", "a.Exit"));
}

TEST_F(FiniteStateMachine, AStateMayChangeStateFromItsOwnCalls) {
  auto a = Make("a");
  // The lambda captures the fixture and not the pointer a, which would make the state own itself
  // and never be freed.
  a->onExecute = [this] { machine.ChangeState(Make("b")); };  // a is dropped by the machine here
  machine.ChangeState(a);
  a.reset();  // only the machine holds it now
  machine.Update();
  machine.Update();
  EXPECT_THAT(journal, ElementsAre("a.Enter", "a.Execute", "a.Exit", "b.Enter", "b.Execute"));
}

TEST_F(FiniteStateMachine, ANestedChangeFromEnterRunsInsideTheOuterOne) {
  auto a = Make("a");
  auto c = Make("c");
  a->onEnter = [&] { machine.ChangeState(c); };
  machine.ChangeState(a);
  // "a.Exit" can appear only if a is already the current state while its Enter runs.
  EXPECT_THAT(journal, ElementsAre("a.Enter", "a.Exit", "c.Enter"));
  EXPECT_EQ(machine.CurrentState(), c);
}
