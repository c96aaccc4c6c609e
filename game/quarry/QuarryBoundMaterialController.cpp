/*
 * Pairs the rows of a colour table with the boundary renderer's materials by index.
 */
#include "game/quarry/QuarryBoundMaterialController.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

void QuarryBoundMaterialController::SetMaterials(const std::vector<QuarryLevelData>& data) {
  if (Renderer* renderer = quarryRenderer.get()) {
    for (const std::shared_ptr<Material>& material : renderer->materials()) {
      quarryWholeBoundMaterials.push_back(material);
    }
  }
  // The shorter length wins: 5 rows against 3 materials colour slots 0 to 2, so neither list is
  // read past its end.
  const size_t rows = std::min(data.size(), quarryWholeBoundMaterials.size());
  for (size_t n = 0; n < rows; ++n) {
    if (quarryWholeBoundMaterials[n]) quarryWholeBoundMaterials[n]->SetColor(data[n].levelColour);
  }
}
