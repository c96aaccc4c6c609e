/*
 * Holds the recipe for the machine that takes gems: a drum, a thin landing volume on top of it and
 * a deposit pad beside it. The pad's DepositArea points to the ThresherController on the root,
 * which in turn uses the landing volume as its surface, so the drum and landing are built before
 * the controller and the pad after it.
 */
#include "content/prefabs/ThresherPrefab.h"

#include "content/GamePhysics.h"
#include "content/prefabs/Looks.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/crusher/GameLayers.h"
#include "game/stack/DepositArea.h"
#include "game/stack/ThresherController.h"

namespace prefabs {

namespace {
constexpr float kAreaAboveRim = 2.0f;
constexpr float kDrumHeight = 1.2f;
}  // namespace

Prefab Thresher(const ThresherSettings& settings) {
  return Prefab("Thresher", [settings](GameObject& root) {
    GameObject& drum = CreateGameObject("Drum", &root.transform());
    drum.transform().SetLocalPosition({0.0f, kDrumHeight * 0.5f, 0.0f});
    // The cylinder mesh is two units tall, so half the height as scale gives the full 1.2, and the
    // same half as position rests the drum on the root's origin.
    drum.transform().SetLocalScale({2.2f, kDrumHeight * 0.5f, 2.2f});
    drum.AddComponent<MeshRenderer>(PrimitiveType::Cylinder, looks::Lit(Color(0.35f, 0.35f, 0.4f)));

    GameObject& surface = CreateGameObject("Surface", &root.transform());
    surface.SetLayer(GamePhysics::Decor);
    surface.transform().SetLocalPosition({0.0f, kDrumHeight, 0.0f});
    auto& landing = surface.AddComponent<BoxCollider>();
    // The square's diagonal is about 1.98, less than the drum's diameter of 2.2, so even its
    // corners lie on the lid.
    landing.SetSize({1.4f, 0.05f, 1.4f});
    landing.SetIsTrigger(true);

    auto& thresher = root.AddComponent<ThresherController>();
    thresher.gemsForGoldUnit = settings.rewards.gemsForGoldUnit;
    thresher.depositReward = settings.rewards.depositReward;
    thresher.depositRewardGold = settings.rewards.depositRewardGold;
    thresher.thresherSurfaceBounds = &landing;
    thresher.thresherTransitionData.sinkDepth = {0.0f, -0.8f, 0.0f};
    thresher.thresherTransitionData.sinkTransitionDuration = 0.6f;
    thresher._typeItem = TypeItem::Gem;

    GameObject& pad = CreateGameObject("DepositArea", &root.transform());
    pad.SetLayer(GameLayers::Area);
    pad.transform().SetLocalPosition(settings.padOffset);
    const float height = kAreaAboveRim + settings.reachDown;
    auto& volume = pad.AddComponent<BoxCollider>();
    volume.SetSize({settings.padSize.x, height, settings.padSize.y});
    // The volume runs from reachDown below the pad to 2 above it. With a reachDown of 1 the height
    // is 3 and the centre 0.5, which spans -1 to 2.
    volume.SetCenter({0.0f, kAreaAboveRim - height * 0.5f, 0.0f});
    volume.SetIsTrigger(true);
    auto& deposit = pad.AddComponent<DepositArea>();
    deposit.thresherController = &thresher;

    GameObject& mark = CreateGameObject("PadMark", &pad.transform());
    mark.transform().SetLocalPosition({0.0f, 0.01f, 0.0f});
    mark.transform().SetLocalScale({settings.padSize.x, 0.02f, settings.padSize.y});
    mark.AddComponent<MeshRenderer>(PrimitiveType::Cube, looks::Lit(Color(0.2f, 0.75f, 0.35f)));
  });
}

}  // namespace prefabs
