#pragma once
// StackMaxPopupController: shows a marker object while the stack on the same object is full.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class StackController;

class StackMaxPopupController : public Behaviour {
 public:
  // ---- scene setting ----
  Ref<GameObject> maxCapacityPopup;

 protected:
  void OnCreate() override;

 private:
  void OnStackItemCountChanged(int32_t currentCount, int32_t maxCount);

  Ref<StackController> stackController;
};
