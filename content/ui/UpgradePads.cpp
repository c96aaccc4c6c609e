/*
 * Builds the two upgrade pads as prefabs and places them in the level. One recipe serves both: a
 * flag picks the name, the colour and the kind of UpgradeArea. BuildUpgradePads instantiates each
 * and returns references to their areas.
 */
#include "content/ui/UpgradePads.h"

#include "content/prefabs/Looks.h"
#include "engine/core/Engine.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/crusher/GameLayers.h"
#include "game/economy/upgrades/UpgradeArea.h"

namespace ui_content {

namespace {

constexpr float kAreaAboveRim = 2.0f;
constexpr float kBorder = 0.12f;

// Gives a cube its dimensions through the scale, so `centre` is the middle of the slab, not its
// base.
void Slab(Transform& parent, const char* name, const Vector3& centre, const Vector3& size, const Color& colour) {
  GameObject& go = CreateGameObject(name, &parent);
  go.transform().SetLocalPosition(centre);
  go.transform().SetLocalScale(size);
  go.AddComponent<MeshRenderer>(PrimitiveType::Cube, looks::Lit(colour));
}

}  // namespace

Prefab UpgradePad(const UpgradePadSettings& settings) {
  // Settings are captured by value, so a prefab keeps its own copy when the caller changes the
  // flag for the next pad.
  return Prefab(settings.isCrusherUpgradeArea ? "CrusherUpgradePad" : "BotUpgradePad", [settings](GameObject& root) {
    root.SetLayer(GameLayers::Area);
    const float height = kAreaAboveRim + settings.reachDown;
    auto& volume = root.AddComponent<BoxCollider>();
    volume.SetSize({settings.size.x, height, settings.size.y});
    // Keeps the top at 2 above the rim whatever the reach. With reachDown 3 the height is 5 and
    // the centre -0.5, so the volume spans 2 down to -3.
    volume.SetCenter({0.0f, kAreaAboveRim - height * 0.5f, 0.0f});
    volume.SetIsTrigger(true);
    root.AddComponent<UpgradeArea>().isCrusherUpgradeArea = settings.isCrusherUpgradeArea;

    // A coloured pad with a white rim: blue for the crusher, violet for the bots.
    const Color fill = settings.isCrusherUpgradeArea ? Color(0.2f, 0.45f, 0.9f) : Color(0.6f, 0.3f, 0.85f);
    Transform& pad = root.transform();
    const float x = settings.size.x;
    const float z = settings.size.y;
    // Slabs rest on the rim, centred at half their thickness. The white strips rise to 0.03, above
    // the mark's 0.02, so they stay visible.
    Slab(pad, "PadMark", {0.0f, 0.01f, 0.0f}, {x - 2.0f * kBorder, 0.02f, z - 2.0f * kBorder}, fill);
    Slab(pad, "RimNorth", {0.0f, 0.015f, (z - kBorder) * 0.5f}, {x, 0.03f, kBorder}, Color::white);
    Slab(pad, "RimSouth", {0.0f, 0.015f, -(z - kBorder) * 0.5f}, {x, 0.03f, kBorder}, Color::white);
    Slab(pad, "RimEast", {(x - kBorder) * 0.5f, 0.015f, 0.0f}, {kBorder, 0.03f, z}, Color::white);
    Slab(pad, "RimWest", {-(x - kBorder) * 0.5f, 0.015f, 0.0f}, {kBorder, 0.03f, z}, Color::white);
  });
}

UpgradePads BuildUpgradePads(Transform& parent, const UpgradePadsPlacement& placement) {
  UpgradePads pads;
  UpgradePadSettings settings;
  settings.size = placement.size;
  settings.reachDown = placement.reachDown;
  settings.isCrusherUpgradeArea = true;
  // A failed instantiation leaves the reference empty, so callers should check it.
  if (GameObject* crusher = Instantiate(UpgradePad(settings), placement.crusherPad, Quaternion::identity, &parent)) {
    pads.crusherPad = crusher->GetComponent<UpgradeArea>();
  }
  settings.isCrusherUpgradeArea = false;
  if (GameObject* bots = Instantiate(UpgradePad(settings), placement.botPad, Quaternion::identity, &parent)) {
    pads.botPad = bots->GetComponent<UpgradeArea>();
  }
  return pads;
}

}  // namespace ui_content
