/*
 * Creates the materials that the content's renderers use, by shader name and colour.
 */
#include "content/prefabs/Looks.h"

#include "engine/math/Vector4.h"
#include "game/crusher/BlockCrackController.h"

namespace looks {

std::shared_ptr<Material> Lit(const Color& colour) { return Material::Create("Standard", colour); }

std::shared_ptr<Material> Unlit(const Color& colour) { return Material::Create("Unlit", colour); }

std::shared_ptr<Material> Crack() {
  // Clear where the block is intact: only the crack lines cover it.
  auto material = Material::Create("Crack", Color(0.3f, 0.2f, 0.12f, 0.0f));
  // The property names come from BlockCrackController, so these starting values land on the
  // properties that it names.
  material->SetFloat(BlockCrackController::CRACK_THRESHOLD_PROPERTY_NAME, 0.0f);
  material->SetVector(BlockCrackController::TILING_PROPERTY_NAME, Vector4(1.0f, 1.0f, 0.0f, 0.0f));
  material->SetVector(BlockCrackController::OFFSET_PROPERTY_NAME, Vector4(0.0f, 0.0f, 0.0f, 0.0f));
  // The base colour has an alpha of 0; drawn as opaque, the overlay would cover the block beneath
  // it.
  material->SetTransparent(true);
  return material;
}

}  // namespace looks
