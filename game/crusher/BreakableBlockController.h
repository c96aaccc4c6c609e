#pragma once
// BreakableBlockController: the pool of debris blocks. On its first frame it makes
// pooledBlockCount inactive copies of every template, in template order; GetBreakableBlock hands
// out the first inactive one, reset, or none when all are in play. The pool never grows.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/crusher/BreakableBlock.h"
#include "game/framework/Ovek_Rng.h"
#include "game/framework/Singleton.h"

class BreakableBlockController : public Ovek_Framework::Singleton<BreakableBlockController> {
 public:
  // ---- scene settings ----
  int32_t pooledBlockCount = 5;
  std::vector<Prefab> breakableBlockPrefabs;
  Ref<Transform> breakableBlockParent;

  // A free debris block, already reset; none when every pooled block is in play.
  BreakableBlock* GetBreakableBlock();

  const std::vector<Ref<BreakableBlock>>& BreakableBlockPool() const { return breakableBlockPool; }

 protected:
  void OnStart() override;

 private:
  std::vector<Ref<BreakableBlock>> breakableBlockPool;
  std::optional<Ovek_Framework::Ovek_Rng> rng;
};
