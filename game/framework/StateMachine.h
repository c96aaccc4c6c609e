#pragma once
// A minimal finite state machine: one current state that receives the owner's per-frame call.
// States are built by a factory keyed by StateType; each transition gets a fresh state object.

#include <cstdint>
#include <memory>

#include "engine/core/Behaviour.h"

namespace Ovek_Framework {

class IState {
 public:
  virtual ~IState() = default;
  virtual void Enter() = 0;
  virtual void Execute() = 0;
  virtual void Exit() = 0;
};

template <class TKey, class TElement>
class IFactory {
 public:
  virtual ~IFactory() = default;
  virtual TElement GetElement(TKey elementType) = 0;
};

enum class StateType : int32_t {
  State_Idle = 0,
  State_PickupDrop = 1,
  State_Deposit = 2,
};

class StateMachine {
 public:
  // Exit of the current state, then Enter of `newState` (also when it is the same object). A state
  // may change state from its own Enter, Execute or Exit; that change runs nested, at once.
  void ChangeState(std::shared_ptr<IState> newState) {
    if (std::shared_ptr<IState> leaving = currentState) leaving->Exit();
    currentState = newState;
    if (newState) newState->Enter();
  }

  void Update() {
    if (std::shared_ptr<IState> state = currentState) state->Execute();
  }

  void Shutdown() {
    if (std::shared_ptr<IState> leaving = currentState) leaving->Exit();
    currentState.reset();
  }

  const std::shared_ptr<IState>& CurrentState() const { return currentState; }

 private:
  std::shared_ptr<IState> currentState;
};

// Marker component; carries no behaviour.
class FSMAgent : public Behaviour {};

}  // namespace Ovek_Framework
