#pragma once
// StackItem: a gem or a gold item. It lies in the world as a physics body until a stack collects
// it; collecting makes the body kinematic and (for gems) counts the gem in the saved counter
// "count_gem_item", which the thresher lowers again for every processed gem.

#include <cstdint>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/stack/StackItemType.h"

class BoxCollider;
class GemColourShifter;
class Rigidbody;

class StackItem : public Behaviour {
 public:
  // Gems picked up and not yet processed; a missing key reads as 0.
  static constexpr std::string_view GEM_COUNT_PREFS_KEY = "count_gem_item";

  // ---- scene settings ----
  Vector3 itemScale = Vector3::one;  // local scale restored by ResetSelf
  Ref<GemColourShifter> colourShifter;
  bool _isColourShifter = true;
  bool _isGold = false;  // selects the gold path of the stack and of the thresher
  TypeItem _typeItem = TypeItem::Gem;

  Event<> OnItemPickedUp;

  StackItemState CurrentItemState() const { return currentItemState; }
  void SetCurrentItemState(StackItemState value) { currentItemState = value; }
  bool GetIsGold() const { return _isGold; }
  TypeItem GetTypeItem() const { return _typeItem; }
  bool GetIsPickUp() const { return _isPickUp; }
  // None when the object has no box collider.
  BoxCollider* GetCollider();

  // Applies `force` as an impulse to the body.
  void AddThrowForce(const Vector3& force);
  // Gives the colour shifter the hue `hValue` (plus its random spread), when it shifts colour.
  void SetColour(float hValue);
  // Marks the item collected and parks its body. isTryGold also disables a gold item's collider;
  // isSale keeps a restored gem from being counted a second time.
  void ProcessPickup(bool isTryGold, bool isSale);
  // A gold item handed to the player: its collider becomes an enabled trigger for the pickup
  // detector, and (unless isSale) the gold-item counter gains one.
  void PickUpGold(bool isSale);
  // Back to a loose item: available, dynamic body with gravity, collider on, scale itemScale.
  void ResetSelf();

 protected:
  void OnCreate() override;

 private:
  Rigidbody* Body();

  Ref<Rigidbody> rb;
  Ref<BoxCollider> boxCollider;
  bool _isPickUp = false;
  StackItemState currentItemState = StackItemState::AvailableForPickup;
};
