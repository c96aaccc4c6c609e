/*
 * Looks up each configured material once on creation, then shifts its texture a little further on
 * every HandleMaterialOffset call, which subclasses make from their update.
 */
#include "game/crusher/effects/MaterialOffsetterBase.h"

#include <algorithm>

#include "engine/math/Vector2.h"

void MaterialOffsetterBase::OnCreate() {
  trackMaterials.clear();
  for (const TrackMovementData& data : trackMovementDatas) {
    MeshRenderer* renderer = data.trackRenderer.get();
    std::shared_ptr<Material> material;
    // The slot index is checked against the renderer's material count before it is used to index
    // the list.
    if (renderer && data.materialIndex >= 0 && data.materialIndex < renderer->materialCount()) {
      material = renderer->materials()[static_cast<size_t>(data.materialIndex)];
    }
    trackMaterials.push_back(std::move(material));
  }
}

void MaterialOffsetterBase::HandleMaterialOffset() {
  for (size_t i = 0; i < trackMaterials.size(); ++i) {
    Material* material = trackMaterials[i].get();
    if (!material) continue;
    const bool inverted =
        std::find(invertedIndices.begin(), invertedIndices.end(), static_cast<int>(i)) != invertedIndices.end();
    const Vector2 direction = inverted ? Vector2(0.0f, -1.0f) : Vector2(0.0f, 1.0f);
    // The step is added to the current offset, so scrolling accumulates: with a step of 0.02, v
    // goes from 0.30 to 0.32, or to 0.28 when inverted.
    material->SetMainTextureOffset(material->mainTextureOffset() + direction * CalculateTextureOffset());
  }
}
