#pragma once
// Tween shortcuts on materials and renderers. Start values are read when the tween starts.
//
// A material is held weakly: once nobody else keeps it, the tween's writes do nothing (it still
// runs to its end). The renderer forms tween the renderer's own material (Renderer::material())
// and die silently with the renderer.

#include <memory>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/tween/Tween.h"

class Renderer;

// The colour property `property` ("_Color" unless given).
Tween DoColor(const std::shared_ptr<Material>& material, const Color& end, float duration,
              std::string_view property = Material::kColor);
// The alpha of the colour property only.
Tween DoFade(const std::shared_ptr<Material>& material, float alpha, float duration,
             std::string_view property = Material::kColor);

Tween DoColor(Renderer& renderer, const Color& end, float duration);
Tween DoFade(Renderer& renderer, float alpha, float duration);
