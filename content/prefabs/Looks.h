#pragma once
// Materials of the content: lit and unlit colours, and the crack overlay.

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Material.h"

namespace looks {

std::shared_ptr<Material> Lit(const Color& colour);
std::shared_ptr<Material> Unlit(const Color& colour);
// The "Crack" overlay: cracks show where the pattern is above _ClipThreshold (0: intact).
std::shared_ptr<Material> Crack();

}  // namespace looks
