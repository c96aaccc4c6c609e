/*
 * Sends a pooled cash popup from a world position to the popup target; when the pool gives no
 * object, nothing is shown.
 */
#include "game/economy/CurrencyController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/CashPopup.h"
#include "game/framework/pooling/PoolController.h"

void CurrencyController::GenerateAcceptPopup(const Vector3& originPosition) {
  GameObject* pooled = PoolController::Instance().GetPooledElement(PoolController::PooledObjectType::CashPopup);
  if (!pooled) return;
  CashPopup* popup = pooled->GetComponent<CashPopup>();
  if (!popup) {
    pooled->SetActive(false);  // not a popup: back to the pool
    return;
  }
  // Position and target must be set before Launch, which flies from the current position and reads
  // the target at once.
  popup->SetPosition(originPosition);
  popup->InitializeTarget(_popupTarget.get());
  popup->Launch();
}
