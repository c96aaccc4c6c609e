#pragma once
// The upgrade panel of the level UI: the crusher group (power, range, capacity) and the bot group
// (bot quantity, bot speed) share the panel's button row, since a pad shows one group at a time,
// and a close button sits in the panel's corner. Each button shows its stat, its price on a money
// tab, and dims while it cannot be bought.

#include "game/ui/panels/UIPanels.h"

class Transform;

namespace ui_content {

// Builds the panel under `canvas` and gives its references.
UpgradePanel BuildUpgradePanel(Transform& canvas);

}  // namespace ui_content
