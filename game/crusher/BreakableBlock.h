#pragma once
// BreakableBlock: a pooled debris cube made of physical pieces. BreakBlock activates it and bursts
// the pieces apart with random impulses; some pieces shrink away, and the debris leaves play (its
// object goes inactive, back to the pool) 1.1 s after the burst. ResetBlockState reassembles it.

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/crusher/BreakableBlockConfig.h"

class Collider;
class Material;
class Rigidbody;

class BreakableBlock : public Behaviour {
 public:
  static constexpr float BLOCK_SHRINK_DELAY = 0.1f;
  static constexpr float BLOCK_LIFETIME_DURATION = 1.0f;
  static constexpr float BLOCK_COLLIDER_ENABLE_DELAY = 1.0f;

  // ---- scene settings ----
  std::shared_ptr<BreakableBlockConfig> blockConfig;
  std::vector<Ref<Rigidbody>> blockPieces;

  // Main colour of every piece material.
  void SetBlockColour(const Color& value);
  // Activates the debris and starts its burst.
  void BreakBlock();
  // Every piece kinematic without gravity, at rest, at its recorded local pose, scale 1.
  void ResetBlockState();

  const std::vector<Vector3>& PieceDefaultPositions() const { return pieceDefaultPositions; }
  const std::vector<std::shared_ptr<Material>>& PieceMaterials() const { return pieceMaterials; }

 protected:
  void OnCreate() override;

 private:
  Routine BurstRoutine();
  void ShrinkPieces();
  // Records each piece's local pose, collider and own material instance, once.
  void CapturePieces();

  std::vector<Vector3> pieceDefaultPositions;
  std::vector<Quaternion> pieceDefaultRotations;
  std::vector<Ref<Collider>> pieceColliders;
  std::vector<std::shared_ptr<Material>> pieceMaterials;
  bool piecesCaptured_ = false;
};
