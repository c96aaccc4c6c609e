#pragma once
// The two upgrade pads on the service strip: the crusher pad opens the crusher upgrades, the bot
// pad the bot upgrades. Each pad's trigger volume reaches from above the rim down below the
// deepest level plane, so the crusher opens the panel at every depth.

#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

class Transform;
class UpgradeArea;

namespace ui_content {

struct UpgradePadSettings {
  bool isCrusherUpgradeArea = true;
  Vector2 size{3.0f, 3.0f};  // x and z on the strip
  float reachDown = 3.0f;     // how far below the rim the trigger reaches
};

// A pad whose root stands on the rim: the trigger volume on the Area layer and a flat mark.
Prefab UpgradePad(const UpgradePadSettings& settings);

struct UpgradePadsPlacement {
  Vector3 crusherPad;  // centres on the rim
  Vector3 botPad;
  Vector2 size{3.0f, 3.0f};
  float reachDown = 3.0f;
};

struct UpgradePads {
  Ref<UpgradeArea> crusherPad;
  Ref<UpgradeArea> botPad;
};

// Places both pads under `parent`.
UpgradePads BuildUpgradePads(Transform& parent, const UpgradePadsPlacement& placement);

}  // namespace ui_content
