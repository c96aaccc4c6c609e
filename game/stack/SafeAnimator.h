#pragma once
// SafeAnimator: opens an animated door while anything stands in its deposit area.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Animator;
class DepositArea;

class SafeAnimator : public Behaviour {
 public:
  static constexpr const char* kOpenParameter = "Open";

  // ---- scene settings ----
  Ref<DepositArea> _depositArea;
  Ref<Animator> _animator;

  void ChangeState(bool open);

 protected:
  void OnStart() override;
  void OnDestroy() override;
};
