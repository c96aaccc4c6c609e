/*
 * Builds colour and fade tweens for materials and renderers. Each public overload picks a mask and
 * hands over to a helper, which wraps reading and writing the colour in a FunctionAccess, passes
 * it to MakeTweener and sets the mask on the resulting core.
 */
#include "engine/tween/RenderTweens.h"

#include <string>

#include "engine/render/Renderer.h"
#include "engine/tween/internal/TweenFactory.h"

namespace {
Tween MaterialColor(const std::shared_ptr<Material>& material, const Color& end, float duration,
                    std::string_view property, uint8_t mask) {
  // Captured weakly so that the tween does not keep the material alive; the name is copied because
  // the characters behind the property view may be gone before the tween is.
  std::weak_ptr<Material> weak = material;
  std::string name(property);
  FunctionAccess<Color> access{
      [weak, name] {
        const std::shared_ptr<Material> m = weak.lock();
        return m ? m->GetColor(name) : Color::clear;
      },
      [weak, name](Color c) {
        if (const std::shared_ptr<Material> m = weak.lock()) m->SetColor(name, c);
      }};
  TweenerCore& core = MakeTweener(std::move(access), Pack(end), duration);
  core.mask = mask;
  return Tween(core);
}

Tween RendererColor(Renderer& renderer, const Color& end, float duration, uint8_t mask) {
  Renderer* r = &renderer;  // only used while the tween's target (the renderer) lives
  // The material is looked up on each call instead of being captured.
  FunctionAccess<Color> access{[r] { return r->material()->color(); },
                               [r](Color c) { r->material()->SetColor(c); }};
  TweenerCore& core = MakeTweener(std::move(access), Pack(end), duration);
  core.mask = mask;
  // The accessors use r unchecked, so the tween has to be tied to the renderer's lifetime here.
  core.target = renderer.lifeToken();
  return Tween(core);
}
}  // namespace

Tween DoColor(const std::shared_ptr<Material>& material, const Color& end, float duration,
              std::string_view property) {
  return MaterialColor(material, end, duration, property, kMaskAll);
}

Tween DoFade(const std::shared_ptr<Material>& material, float alpha, float duration,
             std::string_view property) {
  // The zero RGB values are placeholders; kMaskW limits the tween to alpha.
  return MaterialColor(material, Color(0, 0, 0, alpha), duration, property, kMaskW);
}

Tween DoColor(Renderer& renderer, const Color& end, float duration) {
  return RendererColor(renderer, end, duration, kMaskAll);
}

Tween DoFade(Renderer& renderer, float alpha, float duration) {
  return RendererColor(renderer, Color(0, 0, 0, alpha), duration, kMaskW);
}
