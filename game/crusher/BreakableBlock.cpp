/*
 * Releases a set of rigid bodies with random impulses and later puts them back. CapturePieces
 * records the assembled pose once, and the reset and colour calls run it first in case OnCreate
 * has not. BurstRoutine then throws the pieces, starts the shrinking and finally deactivates the
 * object, which is how the pool recognises it as free. The captured lists share the indices of
 * blockPieces, so that list must not change after the capture.
 */
#include "game/crusher/BreakableBlock.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "game/framework/Yield_Utilities.h"

using Ovek_Framework::Yield_Utilities;

void BreakableBlock::OnCreate() { CapturePieces(); }

void BreakableBlock::CapturePieces() {
  if (piecesCaptured_) return;
  // A second capture would append duplicates and could record scattered pieces as the default
  // pose.
  piecesCaptured_ = true;
  for (const Ref<Rigidbody>& piece : blockPieces) {
    Rigidbody* body = piece.get();
    // A missing piece still gets placeholder entries, which keeps index i pointing at the same
    // piece in each list.
    pieceDefaultPositions.push_back(body ? body->transform().localPosition() : Vector3::zero);
    pieceDefaultRotations.push_back(body ? body->transform().localRotation()
                                         : Quaternion::identity);
    pieceColliders.emplace_back(body ? body->GetComponent<Collider>() : nullptr);
    Renderer* renderer = body ? body->GetComponent<Renderer>() : nullptr;
    pieceMaterials.push_back(renderer ? renderer->material() : nullptr);
  }
}

void BreakableBlock::SetBlockColour(const Color& value) {
  CapturePieces();
  for (const std::shared_ptr<Material>& material : pieceMaterials) {
    if (material) material->SetColor(value);
  }
}

void BreakableBlock::BreakBlock() {
  // Pooled debris is inactive when handed out, so it is activated before the routine starts.
  gameObject().SetActive(true);
  StartRoutine(BurstRoutine());
}

void BreakableBlock::ResetBlockState() {
  CapturePieces();
  for (size_t i = 0; i < blockPieces.size(); ++i) {
    Rigidbody* body = blockPieces[i].get();
    if (!body) continue;
    Transform& piece = body->transform();
    // A shrink still running from the last burst must not reach the reassembled piece.
    Tweens::Kill(piece);
    // Physics is switched off before the pose is restored, so gravity and leftover velocity do not
    // pull the piece away again.
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    body->SetVelocity(Vector3::zero);
    piece.SetLocalPosition(pieceDefaultPositions[i]);
    piece.SetLocalRotation(pieceDefaultRotations[i]);
    piece.SetLocalScale(Vector3::one);
  }
}

Routine BreakableBlock::BurstRoutine() {
  for (const Ref<Rigidbody>& piece : blockPieces) {
    Rigidbody* body = piece.get();
    if (!body) continue;
    body->SetIsKinematic(false);
    body->SetUseGravity(true);
    // Each piece draws its own force. Without a config the pieces simply fall under gravity.
    if (blockConfig) body->AddForce(blockConfig->GetThrowForce(), ForceMode::Impulse);
  }
  co_await Yield_Utilities::Get(BLOCK_SHRINK_DELAY);
  Tweens::Sequence().AppendCallback([this] { ShrinkPieces(); }).SetTarget(*this);
  // This wait follows the 0.1 s shrink delay, so deactivation comes 0.1 + 1.0 = 1.1 s after the
  // burst.
  co_await Yield_Utilities::Get(BLOCK_LIFETIME_DURATION);
  gameObject().SetActive(false);
}

void BreakableBlock::ShrinkPieces() {
  if (!blockConfig) return;
  for (const Ref<Rigidbody>& piece : blockPieces) {
    Rigidbody* body = piece.get();
    if (!body) continue;
    // The chance is rolled per piece, so at the default 0.75 about three in four shrink. A piece
    // that stays whole takes no scale or duration draws from the generator.
    if (!blockConfig->IsShrinking()) continue;
    // Drawn in this order: scale, then duration.
    const float scale = blockConfig->GetShrunkScale();
    const float duration = blockConfig->GetShrinkDuration();
    DoScale(body->transform(), scale, duration);
  }
}
