#include "game/stack/StackItem.h"

#include <cstdint>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/economy/GoldCurrency.h"
#include "game/framework/tools/PlayerPrefsWrapper.h"
#include "game/stack/GemColourShifter.h"

using Ovek_Framework::Tools::PlayerPrefsWrapper;

namespace {
// One more collected gem in the saved counter; a counter already at the int32 limit stays there.
void CountCollectedGem() {
  const int64_t next = static_cast<int64_t>(PlayerPrefsWrapper::GetInt(StackItem::GEM_COUNT_PREFS_KEY)) + 1;
  if (next > std::numeric_limits<int32_t>::max()) return;
  PlayerPrefsWrapper::SetInt(StackItem::GEM_COUNT_PREFS_KEY, static_cast<int32_t>(next));
}
}  // namespace

void StackItem::OnCreate() {
  rb = GetComponent<Rigidbody>();
  boxCollider = GetComponent<BoxCollider>();
}

// Pooled copies may be handed out before their first activation ran OnCreate.
Rigidbody* StackItem::Body() {
  if (!rb) rb = GetComponent<Rigidbody>();
  return rb.get();
}

BoxCollider* StackItem::GetCollider() {
  if (!boxCollider) boxCollider = GetComponent<BoxCollider>();
  return boxCollider.get();
}

void StackItem::AddThrowForce(const Vector3& force) {
  if (Rigidbody* body = Body()) body->AddForce(force, ForceMode::Impulse);
}

void StackItem::SetColour(float hValue) {
  if (!_isColourShifter) return;
  if (GemColourShifter* shifter = colourShifter.get()) shifter->SetHValue(hValue);
}

void StackItem::ProcessPickup(bool isTryGold, bool isSale) {
  currentItemState = StackItemState::PickedUp;
  OnItemPickedUp.Raise();

  _isPickUp = true;
  if (Rigidbody* body = Body()) {
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
  }
  if (isTryGold || !_isGold) {
    if (BoxCollider* collider = GetCollider()) collider->SetEnabled(false);
  }
  if (!_isGold && !isSale) CountCollectedGem();
}

void StackItem::PickUpGold(bool isSale) {
  if (BoxCollider* collider = GetCollider()) {
    collider->SetEnabled(true);
    collider->SetIsTrigger(true);
  }
  ProcessPickup(false, false);
  if (isSale) return;
  // The counter is a scene object of the level UI; without one there is nothing to count into.
  if (GoldCurrency* goldCurrency = GoldCurrency::Instance()) goldCurrency->Add(1, false);
}

void StackItem::ResetSelf() {
  currentItemState = StackItemState::AvailableForPickup;
  if (Rigidbody* body = Body()) {
    body->SetIsKinematic(false);
    body->SetUseGravity(true);
  }
  if (BoxCollider* collider = GetCollider()) collider->SetEnabled(true);
  transform().SetLocalScale(itemScale);
  _isPickUp = false;
}
