/*
 * Fills a fixed pool at start and lends out debris by its active flag, with no separate record of
 * loans.
 */
#include "game/crusher/BreakableBlockController.h"

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"

void BreakableBlockController::OnStart() {
  rng.emplace(Random::Range(0, INT32_MAX));
  for (const Prefab& prefab : breakableBlockPrefabs) {
    for (int32_t i = 0; i < pooledBlockCount; ++i) {
      GameObject* copy = Instantiate(prefab, breakableBlockParent.get());
      // A failed copy skips the rest of this template and goes on to the next.
      if (!copy) break;
      copy->SetActive(false);
      // A template without debris makes copies the pool cannot hand out.
      if (auto* block = copy->GetComponent<BreakableBlock>()) breakableBlockPool.emplace_back(block);
    }
  }
}

BreakableBlock* BreakableBlockController::GetBreakableBlock() {
  for (const Ref<BreakableBlock>& entry : breakableBlockPool) {
    BreakableBlock* block = entry.get();
    // The block stays inactive until BreakBlock, so a second request before that returns the same
    // block.
    if (!block || block->gameObject().activeSelf()) continue;
    block->ResetBlockState();
    return block;
  }
  return nullptr;
}
