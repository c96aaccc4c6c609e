#pragma once
// SimpleMaterialOffsetter: scrolls its materials by a constant trackMovementSpeed every frame.

#include "game/crusher/effects/MaterialOffsetterBase.h"

class SimpleMaterialOffsetter : public MaterialOffsetterBase {
 public:
  // ---- scene setting ----
  float trackMovementSpeed = 1.0f;

 protected:
  void OnUpdate() override { HandleMaterialOffset(); }
  float CalculateTextureOffset() override { return trackMovementSpeed; }
};
