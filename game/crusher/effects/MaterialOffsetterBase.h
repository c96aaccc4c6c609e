#pragma once
// MaterialOffsetterBase: scrolls the main texture of chosen materials along v by a per-frame step
// (not scaled by frame time) that the subclass computes; materials listed in invertedIndices scroll
// the other way. Each entry names a renderer and a material slot; the renderer's own instance of that
// slot is taken on creation. An entry whose renderer or slot is missing keeps its place in the list
// (so invertedIndices still match) and is skipped.

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

struct TrackMovementData {
  Ref<MeshRenderer> trackRenderer;
  int materialIndex = 0;
};

class MaterialOffsetterBase : public Behaviour {
 public:
  // ---- scene settings ----
  std::vector<TrackMovementData> trackMovementDatas;
  std::vector<int> invertedIndices;

  const std::vector<std::shared_ptr<Material>>& TrackMaterials() const { return trackMaterials; }

 protected:
  // Subclasses that extend creation call this first.
  void OnCreate() override;
  virtual void HandleMaterialOffset();
  // The length of this frame's scroll step.
  virtual float CalculateTextureOffset() = 0;

  std::vector<std::shared_ptr<Material>> trackMaterials;
};
