/*
 * Mirrors the deposit area's Triggered value into the animator's bool parameter.
 */
#include "game/stack/SafeAnimator.h"

#include "engine/render/Animator.h"
#include "game/stack/DepositArea.h"

void SafeAnimator::OnStart() {
  if (DepositArea* area = _depositArea.get()) area->Triggered += Handler<bool>::Bind(this, &SafeAnimator::ChangeState);
}

void SafeAnimator::OnDestroy() {
  // Removes the handler bound in OnStart, so the area does not call a destroyed component.
  if (DepositArea* area = _depositArea.get()) area->Triggered -= Handler<bool>::Bind(this, &SafeAnimator::ChangeState);
}

void SafeAnimator::ChangeState(bool open) {
  if (Animator* animator = _animator.get()) animator->SetBool(kOpenParameter, open);
}
