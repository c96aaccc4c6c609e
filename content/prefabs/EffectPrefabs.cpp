/*
 * Holds the recipes for a one-shot smoke puff and for two popups that share the same body. The
 * smoke recipe sets up a particle system that waits to be started. Each popup recipe first builds
 * a coloured pill with a label under the root, then adds the component that drives it to the root
 * itself.
 */
#include "content/prefabs/EffectPrefabs.h"

#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/crusher/SmokeVFXController.h"
#include "game/economy/CashPopup.h"
#include "game/stack/MaxPopup.h"

namespace prefabs {

Prefab SmokeEffect() {
  return Prefab("SmokeVFX", [](GameObject& root) {
    auto& particles = root.AddComponent<ParticleSystem>();
    particles.main.duration = 1.0f;
    particles.main.loop = false;
    // Neither looping nor playing on awake, the effect shows nothing until it is started, and then
    // ends by itself.
    particles.main.playOnAwake = false;
    particles.main.startLifetime = MinMaxFloat(0.5f, 0.9f);
    particles.main.startSpeed = MinMaxFloat(0.5f, 1.5f);
    particles.main.startSize = MinMaxFloat(0.3f, 0.6f);
    // In world space, particles already in the air stay where they were emitted when the object is
    // moved.
    particles.main.simulationSpace = ParticleSystemSimulationSpace::World;
    particles.emission.rateOverTime = 0.0f;
    particles.emission.bursts.push_back({0.0f, 8, 1, 0.01f, 1.0f});
    particles.shape.shapeType = ParticleSystemShapeType::Sphere;
    particles.shape.radius = 0.4f;
    particles.sizeOverLifetime.enabled = true;
    // Particles swell as they age: one with a start size of 0.5 goes from 0.3 to 0.7.
    particles.sizeOverLifetime.startMultiplier = 0.6f;
    particles.sizeOverLifetime.endMultiplier = 1.4f;
    root.AddComponent<SmokeVFXController>();
  });
}

namespace {
// The visible part of a world-anchored popup: a pill with a label. Prefab roots carry a plain
// transform, so the UI element is a child that follows the root's screen position.
void PopupBody(GameObject& root, Vector2 size, const Color& fill, std::string label) {
  Engine& engine = Engine::Current();
  // The object must be created with a RectTransform, since the static_cast below relies on it.
  GameObject& body = engine.CreateObjectWith<RectTransform>("Body", &root.transform());
  static_cast<RectTransform&>(body.transform()).SetSizeDelta(size);
  auto& image = body.AddComponent<Image>();
  image.SetShape(ImageShape::RoundedRectangle);
  image.SetColor(fill);
  image.SetRaycastTarget(false);
  GameObject& text = engine.CreateObjectWith<RectTransform>("Label", &body.transform());
  auto& textRect = static_cast<RectTransform&>(text.transform());
  // Anchors from corner to corner with no size delta make the label fill the pill, whatever size
  // was passed in.
  textRect.SetAnchors(Vector2::zero, Vector2::one);
  textRect.SetSizeDelta(Vector2::zero);
  auto& caption = text.AddComponent<Text>(std::move(label));
  // The text takes 0.6 of the pill's height: 36 for a height of 60, 42 for 70.
  caption.SetFontSize(static_cast<int>(size.y * 0.6f));
  caption.SetBold(true);
}
}  // namespace

Prefab CashPopup() {
  return Prefab("CashPopup", [](GameObject& root) {
    PopupBody(root, {120.0f, 60.0f}, Color(0.2f, 0.7f, 0.25f, 0.9f), "$");
    // The leading colons are needed: inside this namespace the plain name means the prefab
    // function, not the component.
    root.AddComponent<::CashPopup>();
  });
}

Prefab MaxPopup() {
  return Prefab("MaxPopup", [](GameObject& root) {
    PopupBody(root, {160.0f, 70.0f}, Color(0.9f, 0.2f, 0.2f, 0.95f), "MAX");
    root.AddComponent<::MaxPopup>();
  });
}

}  // namespace prefabs
