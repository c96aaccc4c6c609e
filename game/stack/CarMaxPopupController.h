#pragma once
// CarMaxPopupController: keeps a pooled MaxPopup over a crusher car's stack, shown while the stack
// is full. The popup follows `target` on screen every frame; the anchor moves up with the stack
// height (HandleMaxPopupPosition).

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

class MaxPopup;
class StackController;

class CarMaxPopupController : public Behaviour {
 public:
  // The marker of an anchor position not captured yet.
  static constexpr Vector3 kUncapturedPosition{-100.0f, -100.0f, -100.0f};

  // ---- scene settings ----
  Ref<Transform> target;   // the anchor above the stack
  Vector3 offsetPerLevel;  // anchor shift per stack layer above defaultCapacity
  int32_t defaultCapacity = 3;

  // Local scale one when shown, zero when hidden; nothing happens while no popup can be had.
  void ToggleVisibility(bool value);
  // target's local position = InitialPosition + offsetPerLevel * (newLevelPositionValue - defaultCapacity).
  void HandleMaxPopupPosition(int32_t newLevelPositionValue);
  // target's local position, captured on the first call.
  Vector3 InitialPosition();
  // The popup, taken from the general pool on first use; none while the pool has none to give.
  MaxPopup* LinkedPopup();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDisable() override;

 private:
  void OnStackItemCountChanged(int32_t current, int32_t max);

  Vector3 initialPosition = kUncapturedPosition;
  Ref<StackController> stackController;
  Ref<MaxPopup> linkedPopup;
};
