#pragma once
// StackGoldController: rebuilds the player's stack after a restart. 0.2 s after its first frame it
// copies one gold template per saved gold item and one gem template per saved gem and registers
// them into the stack among its ancestors (gold first). Restored items are not counted again.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class StackController;

class StackGoldController : public Behaviour {
 public:
  static constexpr float kRestoreDelay = 0.2f;  // seconds after the first frame

  // ---- scene settings ----
  Prefab _goldStackItem;
  Prefab _gemStackItem;

  int32_t CountGold() const { return _countGold; }
  int32_t CountGem() const { return _countGem; }

 protected:
  void OnStart() override;

 private:
  Routine RestoreRoutine();
  // Copies `count` templates at this object's position; each accepted one is marked picked up.
  void Restore(const Prefab& stackItemTemplate, int32_t count, bool isTryGold);

  int32_t _countGold = 0;
  int32_t _countGem = 0;
  Ref<StackController> linkedStack;
};
