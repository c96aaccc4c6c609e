#pragma once
// QuarryBoundMaterialController: colours the quarry's boundary model from a colour table, one row
// per material slot of its renderer.

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/quarry/QuarryLevelColourConfig.h"

class Material;
class Renderer;

class QuarryBoundMaterialController : public Behaviour {
 public:
  // ---- scene setting ----
  Ref<Renderer> quarryRenderer;

  // The renderer's own material instances, in slot order, as collected by SetMaterials.
  std::vector<std::shared_ptr<Material>> quarryWholeBoundMaterials;

  // Appends the renderer's material instances, then sets entry n's main colour to
  // data[n].levelColour. Entries without a row keep their colour; without a renderer nothing is
  // collected.
  void SetMaterials(const std::vector<QuarryLevelData>& data);
};
